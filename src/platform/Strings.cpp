/*
 * Looks up user-visible text in JSON tables, reading a table's files the first time it is asked
 * for and answering from memory afterwards. A lookup goes from localized through table() to
 * loadTable, which merges the compiled-in files and then those of the test directory. All state
 * sits in one static Tables object; a key that is not found returns the caller's fallback and is
 * noted once for missingLookups.
 */
#include "platform/Strings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

struct Tables {
    QHash<QString, QHash<QString, QString>> loaded;
    // This list keeps first-seen order and the set below answers whether a pair is already in it,
    // so both are filled and cleared together.
    QList<QPair<QString, QString>> missing;
    QSet<QPair<QString, QString>> missingSeen;
    QString extraDirectory;
};

Tables &tables()
{
    static Tables t;
    return t;
}

// A table's files are "T.json" and "T.<part>.json"; they are read in name order, and a key that
// two files define differently keeps the first value and is reported, so the clash gets fixed.
void loadDirectory(const QDir &dir, const QString &table, QHash<QString, QString> &entries)
{
    // Name order puts "T.a.json" before "T.json" and "T.z.json" after it, so a part can win over
    // the whole file.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    const QString whole = table + QStringLiteral(".json");
    const QString partPrefix = table + u'.';
    for (const QString &file : files) {
        if (file != whole) {
            if (!file.startsWith(partPrefix))
                continue;
            // "T.a.b.json" belongs to no table: a part has one name.
            const QString part = file.mid(partPrefix.size()).chopped(5);
            // For table T, "T.a.json" leaves "a" once the prefix and the five characters of
            // ".json" are cut; "T..json" leaves nothing and is skipped.
            if (part.isEmpty() || part.contains(u'.'))
                continue;
        }
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning() << "string table unreadable:" << file;
            continue;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
        if (!doc.isObject()) {
            qWarning() << "string table" << file << "is not a JSON object:" << error.errorString();
            continue;
        }
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString()) {
                qWarning() << "string table" << file << "key" << it.key() << "is not text";
                continue;
            }
            const QString value = it.value().toString();
            auto existing = entries.constFind(it.key());
            if (existing != entries.constEnd()) {
                if (*existing != value)
                    qWarning() << "string table" << table << "defines" << it.key() << "twice, differently";
                continue;
            }
            entries.insert(it.key(), value);
        }
    }
}

QHash<QString, QString> loadTable(const QString &table)
{
    QHash<QString, QString> entries;
    // Compiled-in files come first and the first value stays, so the extra directory can add keys
    // but not replace them.
    loadDirectory(QDir(QStringLiteral(":/strings")), table, entries);
    if (!tables().extraDirectory.isEmpty())
        loadDirectory(QDir(tables().extraDirectory), table, entries);
    return entries;
}

const QHash<QString, QString> &table(const QString &name)
{
    Tables &t = tables();
    auto it = t.loaded.find(name);
    // A table without files is stored empty, so it is not searched for again. Loading another
    // table may move the entries, so use the returned reference before asking for one.
    if (it == t.loaded.end())
        it = t.loaded.insert(name, loadTable(name));
    return *it;
}

} // namespace

QString Strings::localized(const QString &key, const QString &tableName, const QString &fallback)
{
    const QHash<QString, QString> &entries = table(tableName);
    auto it = entries.constFind(key);
    if (it != entries.constEnd())
        return *it;
    Tables &t = tables();
    const QPair<QString, QString> lookup(tableName, key);
    if (!t.missingSeen.contains(lookup)) {
        t.missingSeen.insert(lookup);
        t.missing.append(lookup);
    }
    return fallback;
}

QList<QPair<QString, QString>> Strings::missingLookups()
{
    return tables().missing;
}

void Strings::clearMissingLookups()
{
    tables().missing.clear();
    tables().missingSeen.clear();
}

QStringList Strings::keys(const QString &tableName)
{
    QStringList keys = table(tableName).keys();
    // Hash order is arbitrary; sorting makes the result repeatable.
    keys.sort();
    return keys;
}

void Strings::setExtraDirectoryForTesting(const QString &dir)
{
    tables().extraDirectory = dir;
    // Tables already read would otherwise keep answering without the new directory. Noted missing
    // lookups stay.
    tables().loaded.clear();
}
