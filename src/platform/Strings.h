#pragma once
// String tables compiled in from resources/strings. Table T is the union of ":/strings/T.json"
// and every ":/strings/T.<part>.json", so several features can add keys to one table.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Strings {
public:
    // The entry for key in table, or fallback when no file of the table has it.
    static QString localized(const QString &key, const QString &table, const QString &fallback);
    static QString localized(const char *key, const char *table, const char *fallback)
    {
        return localized(QString::fromUtf8(key), QString::fromUtf8(table), QString::fromUtf8(fallback));
    }

    // Every (table, key) looked up so far that had no entry, each once, in first-seen order;
    // lets a test walk the windows and fail on any text that would show its fallback.
    static QList<QPair<QString, QString>> missingLookups();
    static void clearMissingLookups();

    // Every key of a table, merged from its files (for tests of the tables themselves).
    static QStringList keys(const QString &table);

    // Tests: read tables from dir as well as from the compiled-in files (empty: none), dropping
    // every table read so far.
    static void setExtraDirectoryForTesting(const QString &dir);
};
