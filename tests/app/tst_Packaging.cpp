// What the desktop learns from the installed files matches what the program declares, both ways: every
// declared document type has its MIME type (by its extension), its icon in every size and its place in the
// desktop entry, and the packaging names no type the program does not open.
#include "app/DesktopIdentity.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {
struct PackagedType {
    QString glob;
    QString icon;
};

QHash<QString, PackagedType> mimeTypesOfPackaging()
{
    QHash<QString, PackagedType> types;
    QFile file(QStringLiteral(LUMARE_PACKAGING_BUILD_DIR "/org.lumare.Lumare.mime.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return types;
    QXmlStreamReader xml(&file);
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            current = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob")
            types[current].glob = xml.attributes().value(QStringLiteral("pattern")).toString();
        else if (xml.name() == u"icon")
            types[current].icon = xml.attributes().value(QStringLiteral("name")).toString();
    }
    return xml.hasError() ? QHash<QString, PackagedType>() : types;
}

QStringList desktopMimeTypes()
{
    QFile file(QStringLiteral(LUMARE_PACKAGING_BUILD_DIR "/org.lumare.Lumare.desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const auto m = QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
}

const QStringList kSizes{QStringLiteral("16x16"), QStringLiteral("24x24"), QStringLiteral("32x32"),
                         QStringLiteral("48x48"), QStringLiteral("64x64"), QStringLiteral("128x128"),
                         QStringLiteral("256x256")};

bool hasIconEverywhere(const QString &kind, const QString &name)
{
    const QString root = QStringLiteral(LUMARE_PACKAGING_SOURCE_DIR "/icons/hicolor/");
    if (!QFile::exists(root + QStringLiteral("scalable/%1/%2.svg").arg(kind, name)))
        return false;
    for (const QString &size : kSizes)
        if (!QFile::exists(root + QStringLiteral("%1/%2/%3.png").arg(size, kind, name)))
            return false;
    return true;
}
} // namespace

class TestPackaging : public QObject {
    Q_OBJECT
    AppSession _app;

private slots:
    void init() { _app.setUp(); }
    void cleanup() { _app.tearDown(); }

    void everyDeclaredTypeIsPackagedAndBack()
    {
        const QHash<QString, PackagedType> packaged = mimeTypesOfPackaging();
        const QStringList desktop = desktopMimeTypes();
        QCOMPARE(packaged.size(), 10);
        QSet<QString> declaredMimeTypes;
        for (const MyDocumentController::TypeEntry &entry : MyDocumentController::typeTable()) {
            const QByteArray row = entry.id.toLatin1();
            const DocumentType *type = _app.controller()->typeForId(entry.id);
            QVERIFY2(type, row);
            // A file of that extension opens as that type, and the desktop calls it by the same MIME type.
            QVERIFY2(_app.controller()->typeForFile(QStringLiteral("dive.") + entry.extension) == type, row);
            QVERIFY2(packaged.contains(entry.mimeType), row);
            QCOMPARE(packaged[entry.mimeType].glob, QStringLiteral("*.") + type->extensions.value(0));
            QCOMPARE(packaged[entry.mimeType].icon, entry.icon);
            QVERIFY2(desktop.contains(entry.mimeType), row);
            QVERIFY2(hasIconEverywhere(QStringLiteral("mimetypes"), entry.icon), row);
            declaredMimeTypes.insert(entry.mimeType);
        }
        // And back: the packaging names nothing the program does not open.
        QCOMPARE(QSet<QString>(packaged.keyBegin(), packaged.keyEnd()), declaredMimeTypes);
        QCOMPARE(QSet<QString>(desktop.begin(), desktop.end()), declaredMimeTypes);
        QCOMPARE(_app.controller()->documentTypes().size(), declaredMimeTypes.size());
        QVERIFY(hasIconEverywhere(QStringLiteral("apps"), QStringLiteral("org.lumare.Lumare")));
    }

    // Run where it is not installed, the program still shows its own icon, and tells the desktop its entry.
    void theProgramCarriesItsIdentity()
    {
        DesktopIdentity::apply();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.lumare.Lumare"));
        QVERIFY(!QGuiApplication::windowIcon().isNull());
        QCOMPARE(QImage(QStringLiteral(":/icons/48/org.lumare.Lumare.png")).size(), QSize(48, 48));
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
    }

    // The icon files are pictures of the size their folder says.
    void iconsHaveTheirFolderSize()
    {
        for (const QString &size : kSizes) {
            const QDir dir(QStringLiteral(LUMARE_PACKAGING_SOURCE_DIR "/icons/hicolor/") + size + QStringLiteral("/apps"));
            QImage image(dir.filePath(QStringLiteral("org.lumare.Lumare.png")));
            QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), size);
        }
    }
};

QTEST_MAIN(TestPackaging)
#include "tst_Packaging.moc"
