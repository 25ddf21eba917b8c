#include "platform/Defaults.h"

#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/RegularFile.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/StoredColor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kFileName = QStringLiteral("defaults.json");
// The store as it was at the last successful save: what a damaged store falls back to.
const QString kLastGoodFileName = QStringLiteral("defaults.last-good.json");
const QString kFormat = QStringLiteral("lumare-defaults");
constexpr int kFormatVersion = 1;
constexpr int kMaxDepth = 64;

QString storeDirectory()
{
    const QByteArray env = qgetenv("LUMARE_DEFAULTS_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Lumare");
}

// Every value is written with its kind, so a text "1" and a number 1 come back as they went in.
QJsonValue encode(const QVariant &v, int depth = 0)
{
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::Bool:
        o[u"bool"] = v.toBool();
        break;
    case QMetaType::LongLong:
        o[u"integer"] = QJsonValue(v.toLongLong());
        break;
    case QMetaType::Double: {
        const double d = v.toDouble();
        // JSON has no NaN or infinity; keep them as their text.
        if (std::isfinite(d))
            o[u"real"] = d;
        else
            o[u"real"] = Numbers::description(d);
        break;
    }
    case QMetaType::QString:
        o[u"text"] = v.toString();
        break;
    case QMetaType::QByteArray:
        o[u"data"] = QString::fromLatin1(v.toByteArray().toBase64());
        break;
    case QMetaType::QDateTime:
        o[u"date"] = QJsonValue(v.toDateTime().toMSecsSinceEpoch());
        break;
    case QMetaType::QVariantList: {
        QJsonArray a;
        if (depth < kMaxDepth)
            for (const QVariant &e : v.toList())
                a.append(encode(e, depth + 1));
        o[u"list"] = a;
        break;
    }
    case QMetaType::QVariantMap: {
        QJsonObject m;
        if (depth < kMaxDepth) {
            const QVariantMap map = v.toMap();
            for (auto it = map.begin(); it != map.end(); ++it)
                m[it.key()] = encode(it.value(), depth + 1);
        }
        o[u"dictionary"] = m;
        break;
    }
    default:
        return QJsonValue();
    }
    return o;
}

// An entry whose kind and value disagree is dropped, and so is an element of a list or dictionary;
// *dropped tells the caller, who names the key in a warning.
QVariant decode(const QJsonValue &j, bool *dropped, int depth = 0)
{
    const QVariant v = [&]() -> QVariant {
        if (!j.isObject() || depth > kMaxDepth)
            return {};
        const QJsonObject o = j.toObject();
        if (o.size() != 1)
            return {};
        const QString kind = o.begin().key();
        const QJsonValue v = o.begin().value();
        if (kind == u"bool" && v.isBool())
            return v.toBool();
        if (kind == u"integer" && v.isDouble())
            return QVariant(qlonglong(v.toInteger()));
        if (kind == u"real") {
            if (v.isDouble())
                return v.toDouble();
            if (v.toString() == u"nan")
                return std::numeric_limits<double>::quiet_NaN();
            if (v.toString() == u"inf")
                return std::numeric_limits<double>::infinity();
            if (v.toString() == u"-inf")
                return -std::numeric_limits<double>::infinity();
            return {};
        }
        if (kind == u"text" && v.isString())
            return v.toString();
        if (kind == u"data" && v.isString())
            return QByteArray::fromBase64(v.toString().toLatin1());
        if (kind == u"date" && v.isDouble())
            return QDateTime::fromMSecsSinceEpoch(v.toInteger());
        if (kind == u"list" && v.isArray()) {
            QVariantList list;
            for (const QJsonValue &e : v.toArray()) {
                const QVariant d = decode(e, dropped, depth + 1);
                if (d.isValid())
                    list.append(d);
            }
            return list;
        }
        if (kind == u"dictionary" && v.isObject()) {
            QVariantMap map;
            const QJsonObject m = v.toObject();
            for (auto it = m.begin(); it != m.end(); ++it) {
                const QVariant d = decode(it.value(), dropped, depth + 1);
                if (d.isValid())
                    map.insert(it.key(), d);
            }
            return map;
        }
        return {};
    }();
    if (!v.isValid())
        *dropped = true;
    return v;
}

struct StoreRead {
    bool ok = false;
    QHash<QString, QVariant> values;
    QString reason;   // why the whole store was refused
};

// The whole store, or why not; entries that cannot be read are dropped alone, each with a warning.
StoreRead readStore(const QString &path)
{
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, &why))
        return {false, {}, why};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, {}, file.errorString()};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {false, {}, QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)};
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(u"format").toString() != kFormat || !root.value(u"values").isObject())
        return {false, {}, QStringLiteral("not a settings store")};
    StoreRead read{true, {}, {}};
    const QJsonObject values = root.value(u"values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool dropped = false;
        const QVariant v = decode(it.value(), &dropped);
        if (v.isValid())
            read.values.insert(it.key(), v);
        if (!v.isValid())
            qWarning().noquote() << "Defaults: dropped the value of" << it.key() << "in" << path
                                 << "- its kind and its value disagree";
        else if (dropped)
            qWarning().noquote() << "Defaults: dropped part of the value of" << it.key() << "in" << path
                                 << "- the kind and the value of some elements disagree";
    }
    return read;
}

// A copy of a store that could not be read, under a name no earlier copy has, so that a second
// fault never replaces the first one's evidence. Empty when no copy could be made.
QString setAside(const QString &path)
{
    // Only a file is copied: a pipe or a device in its place would be read without end.
    if (!QFileInfo(path).isFile())
        return {};
    const QString stem = path + QStringLiteral(".unreadable-")
                         + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
        if (QFileInfo::exists(aside))
            continue;
        return QFile::copy(path, aside) ? aside : QString();
    }
    return {};
}

bool plainLess(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

QStringList textsOf(const QVariant &value)
{
    QStringList texts;
    if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant &e : value.toList())
            if (e.typeId() == QMetaType::QString)
                texts.append(e.toString());
    return texts;
}

QVariant listOf(const QStringList &texts)
{
    QVariantList list;
    list.reserve(texts.size());
    for (const QString &t : texts)
        list.append(t);
    return list;
}

void applyListEdits(QStringList &list, const QList<QPair<bool, QString>> &edits)
{
    for (const auto &[added, entry] : edits) {
        if (!added) {
            list.removeOne(entry);
            continue;
        }
        if (std::is_sorted(list.cbegin(), list.cend(), plainLess))
            list.insert(std::upper_bound(list.cbegin(), list.cend(), entry, plainLess), entry);
        else
            list.append(entry);
    }
}

// Text as the platform's user defaults read it as a boolean.
bool textIsTrue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"YES", Qt::CaseInsensitive) == 0 || t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"NO", Qt::CaseInsensitive) == 0 || t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return Numbers::boolValue(t);
}

} // namespace

Defaults &Defaults::standard()
{
    static Defaults defaults;
    return defaults;
}

Defaults::Defaults()
{
    load();
}

Defaults::~Defaults()
{
    synchronize();
}

void Defaults::changed()
{
    _dirty = true;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        synchronize();
        return;
    }
    // A write scheduled on an application that has gone since would never run.
    if (_flushScheduled && _scheduledOn == app)
        return;
    _flushScheduled = true;
    _scheduledOn = app;
    QTimer::singleShot(0, app, [this] { synchronize(); });
    if (_quitHookedOn != app) {
        _quitHookedOn = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] {
            synchronize();
            showNotices();   // the event loop has ended: a queued message would never be seen
        });
    }
}

bool Defaults::synchronize()
{
    _flushScheduled = false;
    if (!_dirty)
        return _lastWriteOk;
    save();
    // A failed write stays pending, so the next change or the quit tries again.
    _dirty = !_lastWriteOk;
    return _lastWriteOk;
}

QVariant Defaults::normalized(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? value : QVariant();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
    case QMetaType::Char:
        return QVariant(qlonglong(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        return QVariant(qlonglong(u > qulonglong(std::numeric_limits<qint64>::max())
                                      ? std::numeric_limits<qint64>::max() : qint64(u)));
    }
    case QMetaType::Float:
        return QVariant(double(value.toFloat()));
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant &e : value.toList()) {
            const QVariant n = normalized(e);
            if (!n.isValid())
                return {};
            list.append(n);
        }
        return list;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantMap in = value.toMap();
        for (auto it = in.begin(); it != in.end(); ++it) {
            const QVariant n = normalized(it.value());
            if (!n.isValid())
                return {};
            map.insert(it.key(), n);
        }
        return map;
    }
    default:
        return {};
    }
}

QVariant Defaults::objectForKey(const QString &key) const
{
    auto it = _stored.constFind(key);
    if (it != _stored.constEnd())
        return *it;
    return _registered.value(key);
}

bool Defaults::boolForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    case QMetaType::QString:
        return textIsTrue(v.toString());
    default:
        return false;
    }
}

qint64 Defaults::integerForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return Numbers::saturated<qint64>(v.toDouble());
    case QMetaType::QString:
        return Numbers::longLongValue(v.toString());
    default:
        return 0;
    }
}

double Defaults::doubleForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        return double(v.toLongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString:
        return Numbers::doubleValue(v.toString());
    default:
        return 0.0;
    }
}

float Defaults::floatForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString)
        return Numbers::floatValue(v.toString());
    return float(doubleForKey(key));
}

QString Defaults::stringForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return Numbers::description(v.toDouble());
    case QMetaType::Bool:
        // A boolean is a number to the platform: 1 or 0.
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

QVariantList Defaults::arrayForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QStringList Defaults::stringArrayForKey(const QString &key) const
{
    QStringList out;
    for (const QVariant &e : arrayForKey(key)) {
        if (e.typeId() != QMetaType::QString)
            return {};
        out.append(e.toString());
    }
    return out;
}

QByteArray Defaults::dataForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariantMap Defaults::dictionaryForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void Defaults::setObject(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    const QVariant n = normalized(value);
    if (!n.isValid()) {
        qWarning() << "Defaults: cannot store a value of type" << value.typeName() << "under" << key;
        return;
    }
    _stored.insert(key, n);
    _changedKeys.insert(key);
    _listEdits.remove(key);
    changed();
}

void Defaults::setBool(const QString &key, bool value) { setObject(key, value); }
void Defaults::setInteger(const QString &key, qint64 value) { setObject(key, QVariant(qlonglong(value))); }
void Defaults::setDouble(const QString &key, double value) { setObject(key, value); }
void Defaults::setString(const QString &key, const QString &value)
{
    // A null string is still a text: the user may have emptied the field.
    setObject(key, value.isNull() ? QStringLiteral("") : value);
}
void Defaults::setStringArray(const QString &key, const QStringList &value) { setObject(key, QVariant(value)); }
void Defaults::setData(const QString &key, const QByteArray &value)
{
    setObject(key, value.isNull() ? QByteArray("") : value);
}
void Defaults::setDictionary(const QString &key, const QVariantMap &value) { setObject(key, value); }

void Defaults::removeObjectForKey(const QString &key)
{
    if (_stored.remove(key)) {
        _changedKeys.insert(key);
        _listEdits.remove(key);
        changed();
    }
}

void Defaults::updateStringArray(const QString &key, const QStringList &from, const QStringList &to)
{
    // What went and what came, entry by entry, each counted as often as it occurs.
    QList<QPair<bool, QString>> edits;
    QStringList remaining = to;
    for (const QString &entry : from)
        if (!remaining.removeOne(entry))
            edits.append({false, entry});
    for (const QString &entry : std::as_const(remaining))
        edits.append({true, entry});
    if (edits.isEmpty())
        return;
    QStringList held = textsOf(objectForKey(key));
    applyListEdits(held, edits);
    _stored.insert(key, listOf(held));
    // A whole write still pending holds these edits already.
    if (!_changedKeys.contains(key))
        _listEdits[key].append(edits);
    changed();
}

void Defaults::registerDefaults(const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant n = normalized(it.value());
        if (!n.isValid()) {
            qWarning() << "Defaults: cannot register a value of type" << it.value().typeName() << "under" << it.key();
            continue;
        }
        _registered.insert(it.key(), n);
    }
}

QVariantMap Defaults::toMap(const QHash<QString, QVariant> &hash)
{
    QVariantMap map;
    for (auto it = hash.begin(); it != hash.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void Defaults::load()
{
    _stored.clear();
    _changedKeys.clear();
    _listEdits.clear();
    _path = QDir(storeDirectory()).filePath(kFileName);
    // No store is a first launch, or a user who removed it to start afresh: nothing to fall back to.
    if (!QFileInfo::exists(_path))
        return;
    StoreRead read = readStore(_path);
    if (read.ok) {
        _stored = std::move(read.values);
        return;
    }
    const QString aside = setAside(_path);
    qWarning().noquote() << "Defaults: unreadable store" << _path << "-" << read.reason << "- kept as"
                         << (aside.isEmpty() ? QStringLiteral("nothing (no copy could be made)") : aside);
    const QString lastGood = lastGoodPath();
    const QDateTime lastGoodTime = QFileInfo(lastGood).lastModified();
    StoreRead fallback = QFileInfo::exists(lastGood) ? readStore(lastGood) : StoreRead{};
    QString message, detail;
    if (fallback.ok) {
        _stored = std::move(fallback.values);
        qWarning().noquote() << "Defaults: using the last good store" << lastGood;
        message = Strings::localized("Settings restored", "Main",
                                     "Your settings could not be read; the last good copy of them is used instead.");
        detail = TextFormat::format(Strings::localized("Settings restored detail", "Main",
                                                       "Changes saved after %@ may be lost."),
                                    {Dates::format(lastGoodTime, QStringLiteral("dd/MM/yyyy HH:mm"))});
    } else {
        if (QFileInfo::exists(lastGood)) {
            const QString lastAside = setAside(lastGood);
            qWarning().noquote() << "Defaults: unreadable last good store" << lastGood << "-" << fallback.reason
                                 << "- kept as" << lastAside;
        }
        message = Strings::localized("Settings reset", "Main",
                                     "Your settings could not be read and are back to their defaults.");
    }
    if (!aside.isEmpty())
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\r"))
                  + TextFormat::format(Strings::localized("Settings kept aside", "Main",
                                                          "The damaged file is kept as “%@”."),
                                       {aside});
    tellUser(message, detail);
    // Write what is now held at once, so the damage is not met again at every launch.
    changed();
}

QString Defaults::lastGoodPath() const
{
    return QFileInfo(_path).dir().filePath(kLastGoodFileName);
}

void Defaults::save()
{
    // Another Lumare may be writing the store at the same moment, or have written it since it was read
    // (a second window opened from the file manager is a second process). Under the lock, the store is
    // read and only what changed here is put into it: its other keys stay, and its lists keep the other
    // copy's entries. A store that cannot be read is written whole from what is held.
    QString reason;
    if (!QDir().mkpath(QFileInfo(_path).absolutePath())) {
        reportWriteFailure(QStringLiteral("its folder cannot be made"));
        return;
    }
    QLockFile lock(_path + QStringLiteral(".lock"));
    // A write takes milliseconds; a lock held for longer than this is one whose writer hangs.
    lock.setStaleLockTime(30000);
    // A folder where no lock can be made is one where the store cannot be written either: the write
    // below then says why in the system's words.
    if (!lock.tryLock(10000) && lock.error() == QLockFile::LockFailedError) {
        reportWriteFailure(QStringLiteral("another Lumare has held the lock of the settings for too long"));
        return;
    }
    if (QFileInfo::exists(_path)) {
        StoreRead disk = readStore(_path);
        if (disk.ok) {
            for (const QString &key : std::as_const(_changedKeys)) {
                if (auto it = _stored.constFind(key); it != _stored.constEnd())
                    disk.values.insert(key, *it);
                else
                    disk.values.remove(key);
            }
            for (auto it = _listEdits.cbegin(); it != _listEdits.cend(); ++it) {
                QStringList list = textsOf(disk.values.value(it.key()));
                applyListEdits(list, it.value());
                disk.values.insert(it.key(), listOf(list));
            }
            _stored = std::move(disk.values);
        }
    }
    QJsonObject values;
    for (auto it = _stored.begin(); it != _stored.end(); ++it)
        values[it.key()] = encode(it.value());
    QJsonObject root;
    root[u"format"] = kFormat;
    root[u"version"] = kFormatVersion;
    root[u"values"] = values;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    _lastWriteOk = AtomicFile::write(_path, bytes, &reason);
    if (!_lastWriteOk) {
        reportWriteFailure(reason);
        return;
    }
    _writeFailureTold = false;
    _changedKeys.clear();
    _listEdits.clear();
    if (!AtomicFile::write(lastGoodPath(), bytes, &reason))
        qWarning().noquote() << "Defaults: writing the copy" << lastGoodPath() << "failed:" << reason;
}

void Defaults::reportWriteFailure(const QString &reason)
{
    _lastWriteOk = false;
    qWarning().noquote() << "Defaults: writing" << _path << "failed:" << reason;
    // Said once, not at each retry; a later failure after a good write is said again. The last
    // write, as the process ends, has no window to say it in (and the string tables may be gone).
    if (!_writeFailureTold && QCoreApplication::instance()) {
        _writeFailureTold = true;
        tellUser(Strings::localized("Settings not saved", "Main", "Your settings could not be saved."),
                 TextFormat::format(Strings::localized("Settings not saved detail", "Main",
                                                       "%@: %@\rChanges to the settings last only until Lumare quits."),
                                    {_path, reason}));
    }
}

void Defaults::tellUser(const QString &message, const QString &detail)
{
    // Without an application (a tool, or the last write as the process ends) there is no window to
    // show, and the warning on stderr has said it already.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    _notices.append({message, detail});
    // Never from inside a read or a write: the alert runs an event loop, and whoever asked for a
    // setting would find the store half loaded or half saved.
    QTimer::singleShot(0, app, [this] { showNotices(); });
}

void Defaults::showNotices()
{
    // One window at a time: the alert's own event loop runs the next notice's timer, and the
    // loop below shows that notice once the first is answered.
    if (_showingNotices)
        return;
    _showingNotices = true;
    while (!_notices.isEmpty()) {
        const Notice notice = _notices.takeFirst();
        Alert::run(notice.message, {}, notice.detail);
    }
    _showingNotices = false;
}

void Defaults::resetForTesting()
{
    Defaults &d = standard();
    d._registered.clear();
    d._stored.clear();
    d._changedKeys.clear();
    d._listEdits.clear();
    d._path = QDir(storeDirectory()).filePath(kFileName);
    QFile::remove(d._path);
    QFile::remove(d.lastGoodPath());
    const QDir dir = QFileInfo(d._path).dir();
    for (const QString &aside : dir.entryList({kFileName + QStringLiteral(".unreadable*"),
                                               kLastGoodFileName + QStringLiteral(".unreadable*")}, QDir::Files))
        QFile::remove(dir.filePath(aside));
    d._lastWriteOk = true;
    d._dirty = false;
    d._writeFailureTold = false;
    d._notices.clear();
}

void Defaults::reloadForTesting()
{
    Defaults &d = standard();
    d.synchronize();
    d._registered.clear();
    d.load();
}

// Colours are kept as archived colour data, the same bytes for registered, stored and read values.
QColor Defaults::colorForKey(const QString &key) const
{
    const QByteArray data = dataForKey(key);
    if (data.isEmpty())
        return QColor();
    // Tables colour every cell from these keys: decode each distinct archive once.
    auto it = _colorCache.constFind(data);
    if (it != _colorCache.constEnd())
        return *it;
    const std::optional<QColor> color = colorFromArchive(data);
    if (_colorCache.size() > 256)
        _colorCache.clear();
    _colorCache.insert(data, color.value_or(QColor()));
    return color.value_or(QColor());
}

void Defaults::setColor(const QString &key, const QColor &color)
{
    if (!color.isValid()) {
        removeObjectForKey(key);
        return;
    }
    setData(key, archivedColor(color));
}
