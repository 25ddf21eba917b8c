// The personal documents file: its record in every stored class version with its scanned copy, a cut file, the
// blank form and Add, a title and a scan given after Add, the list's words and colours, the renewal picker, a
// damaged copy, the card window that nothing fills, the toolbars, and a file of its own writer.
#include "registers/DiversDocsLayout.h"
#include "registers/DiversDocuments.h"
#include "support/BudgetDocsFixtures.h"

#include "FreshDefaults.h"
#include "ImageBytes.h"
#include "TypedStreamWriter.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/AttributedTextView.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/ImageFiles.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/Archiver.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"

#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace BudgetDocsFixtures;

namespace {

// Drives the personal documents file at two levels: its records through the archiver, and its
// window, form, list and toolbars through DiversDocuments. Each test starts in a fresh slot given
// kNow, so the dates that Add stamps can be compared exactly. Form tests set a named control, then
// call updateRecord or close the edit window, and look for the result in inventaireDesDocs. Saving
// tests go on to dataRepresentationOfType and load the bytes into a second document.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 5), QTimeZone::utc());

// Both dates lie away from kNow, 2 February 2026 and 4 March 2027, so a record made here cannot be
// mistaken for one stamped by Add. The renewal switch and the copy keep their defaults.
DiversDocs doc(const char *title, qint32 type = 0)
{
    DiversDocs d;
    d.type = type;
    d.titre = QString::fromUtf8(title);
    d.date = kNow.addDays(-30);
    d.dateRenouvellement = kNow.addYears(1);
    return d;
}

// Names the helper once for this pair of document and record. An empty list opens a file with no
// records; otherwise the last record is the one in the form.
constexpr auto openFile = RegisterWindowTesting::open<DiversDocuments, DiversDocs>;
using RegisterWindowTesting::control;

QString mainWord(const char *key) { return Strings::localized(key, "Main", "\r\rerror ! "); }

} // namespace

class TestDiversDocuments : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row too, so every row begins with a fresh
    // slot.
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void storedLayout_data();
    void storedLayout();
    void cutFileRefused();
    void newFileAndAdd();
    void titleAndScanAfterAddReachTheRecord();
    void listWordsAndColours_data();
    void listWordsAndColours();
    void renewalPickerFollowsTheSwitch();
    void damagedCopyKeptWithTheRecord();
    void scansStoredAsImageObjectsOpenAndComeBack();
    void cardWindowIsNotFilled();
    void toolbars();
    void ownWriterFixtureReSavesByteForByte();
};

void TestDiversDocuments::storedLayout_data()
{
    QTest::addColumn<int>("version");
    // The three rows expect the same records back: neither an older number nor an unknown newer
    // one may change what is read.
    QTest::newRow("1, the current one") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("7, unknown yet") << 7;
}

void TestDiversDocuments::storedLayout()
{
    QFETCH(int, version);
    DiversDocs second = distinctDoc(2);
    second.photocopy = QByteArray();   // no copy at all reads back as none
    const QList<DiversDocs> written = {distinctDoc(1), second};
    const QByteArray data = docsAtVersion(written, version);
    // Only the current version has a stored file and can equal the archiver's own output.
    if (version == DiversDocs::kClassVersion) {
        QCOMPARE(fixture(QStringLiteral("documents-v1.divdocs"), data), data);
        QCOMPARE(archivedDataWithRootObject(written), data);
    }
    ReadResult<QList<DiversDocs>> read = unarchiveObjectWithData<DiversDocs>(data);
    QVERIFY(read.value);
    QCOMPARE(read.value->size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read.value->at(i), written[i]), QString());
    // The copy comes back with the bytes it went in with, not encoded anew.
    QCOMPARE(read.value->first().photocopy, smallPng());
}

void TestDiversDocuments::cutFileRefused()
{
    const QByteArray good = archivedDataWithRootObject(QList<DiversDocs>{distinctDoc(1), distinctDoc(2)});
    DiversDocuments d;
    // A good load comes first, so that each refused one can be shown to leave the earlier list in
    // place.
    const QList<DiversDocs> before = {doc("Niveau 2")};
    QVERIFY(d.loadDataRepresentation(archivedDataWithRootObject(before), DiversDocuments::documentTypeName()));
    // The cuts fall near the end, in the middle and near the start, so the refusal does not depend
    // on how much was read.
    for (qsizetype cut : {good.size() - 3, good.size() / 2, qsizetype(20)}) {
        // Must stand before each load: it covers one matching warning, and the test fails if that
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("register not read")));
        QVERIFY(!d.loadDataRepresentation(good.left(cut), DiversDocuments::documentTypeName()));
        QCOMPARE(d.inventaireDesDocs(), before);
    }
    // Complete data is refused as well when the type name is not this document's own.
    QVERIFY(!d.loadDataRepresentation(good, QStringLiteral("Budget")));
}

void TestDiversDocuments::newFileAndAdd()
{
    auto d = openFile({});
    QCOMPARE(d->form()->missingControls(), QStringList());
    // Zero goes through the pattern that takes a number, while a single card has its own wording,
    // checked after Add.
    QCOMPARE(d->countLineText(), TextFormat::format(mainWord("Cards"), {0}));
    d->addRecord();
    QCOMPARE(d->inventaireDesDocs().size(), 1);
    const DiversDocs &added = d->inventaireDesDocs().first();
    QCOMPARE(added.type, 0);
    QCOMPARE(added.titre, QString(u""_qs));
    QCOMPARE(added.emetteur, QString(u""_qs));
    // Both dates get the slot's time, so a new record starts with equal dates and renewal switched
    // off.
    QCOMPARE(added.date, kNow);
    QCOMPARE(added.dateRenouvellement, kNow);
    QCOMPARE(added.renouveler, 0);
    QCOMPARE(added.photocopy, DiversDocuments::noPhoto());   // the placeholder itself is stored
    QVERIFY(!added.photocopy.isEmpty());
    QCOMPARE(added.notes, QString(u""_qs));
    QCOMPARE(d->selectedRow(), 0);   // the new row stays selected
    QCOMPARE(d->countLineText(), mainWord("One card"));
    // Add alone counts as an edit, before any field is touched.
    QVERIFY(d->isDocumentEdited());
}

void TestDiversDocuments::titleAndScanAfterAddReachTheRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.png"));
    const QByteArray scan = plainPng({8, 8}, Qt::darkCyan);
    {
        // Leaving this block closes the file, so the bytes are on disk before the image view reads
        // them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scan);
    }
    auto d = openFile({doc("Niveau 2")});
    d->openEditWindow();
    d->addRecord();
    control<QLineEdit>(*d, "titreField")->setText(QStringLiteral("Certificat médical"));
    // The tag is the stored code, so choosing tag 2 must give type 2 in the record.
    control<PopUpButton>(*d, "typeDocPopUp")->selectItemWithTag(2);
    QVERIFY(control<ImageView>(*d, "photocopyView")->takeFile(path));
    // No updateRecord is called here: closing the edit window has to be enough for title, type and
    // scan to be found in the record.
    d->closeEditWindow();
    QCOMPARE(d->inventaireDesDocs().size(), 2);
    const DiversDocs &added = d->inventaireDesDocs().last();
    QCOMPARE(added.titre, QStringLiteral("Certificat médical"));
    QCOMPARE(added.type, 2);
    QCOMPARE(added.photocopy, scan);
    // The edits belong to the record just added and must leave the one before it alone.
    QCOMPARE(d->inventaireDesDocs().first().titre, QStringLiteral("Niveau 2"));

    // The copy goes through the file and back into the form.
    const std::optional<QByteArray> saved = d->dataRepresentationOfType(DiversDocuments::documentTypeName());
    // QVERIFY leaves the test on failure, so saved is dereferenced only when it holds a value.
    QVERIFY(saved);
    auto reopened = std::make_unique<DiversDocuments>();
    QVERIFY(reopened->loadDataRepresentation(*saved, DiversDocuments::documentTypeName()));
    reopened->showWindows();
    QCOMPARE(reopened->inventaireDesDocs().last().photocopy, scan);
    QCOMPARE(reopened->selectedRow(), 1);   // the last document is shown
    auto *view = control<ImageView>(*reopened, "photocopyView");
    // This compares the bytes held, and the next two checks the decoded picture, so a view that
    // keeps the bytes but shows something else fails.
    QCOMPARE(view->imageData(), scan);
    QCOMPARE(view->image().size(), QSize(8, 8));
    QCOMPARE(view->image().pixelColor(3, 3), QColor(Qt::darkCyan));
}

void TestDiversDocuments::listWordsAndColours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("cell");
    QTest::newRow("2: medical certificate")
        << 2 << QVariant(Strings::localized("TableView certifMed", "Documents", "error !"));
    QTest::newRow("5: other") << 5 << QVariant(Strings::localized("TableView autre", "Documents", "error !"));
    // 9 and -1 lie outside the codes 0 to 5 that have an item, so the list shows the bare number
    // and an unknown code from a file stays visible.
    QTest::newRow("9 from a file: the number") << 9 << QVariant(9);
    QTest::newRow("-1") << -1 << QVariant(-1);
}

void TestDiversDocuments::listWordsAndColours()
{
    QFETCH(int, type);
    QFETCH(QVariant, cell);
    QCOMPARE(DiversDocuments::docCell(doc("Licence", type), QStringLiteral("type")), cell);
    auto d = openFile({doc("Licence", type)});
    // The title in column 1 has a colour of its own. Column 2 answers with an invalid value, which
    // leaves the view to its default colour.
    const QModelIndex title = d->tableModel()->index(0, 1);
    QCOMPARE(d->tableModel()->data(title, Qt::ForegroundRole).value<QColor>(), Colors::named(NamedColor::SystemBrown));
    QVERIFY(!d->tableModel()->data(d->tableModel()->index(0, 2), Qt::ForegroundRole).isValid());
    // A code with no item selects nothing in the form.
    QCOMPARE(control<PopUpButton>(*d, "typeDocPopUp")->indexOfSelectedItem(), type >= 0 && type <= 5 ? type : -1);
}

void TestDiversDocuments::renewalPickerFollowsTheSwitch()
{
    auto d = openFile({doc("Niveau 2")});
    // doc leaves the renewal switch off, so the picker has to start disabled.
    QVERIFY(!control<DatePicker>(*d, "dateRenouvellementField")->isEnabled());
    control<Switch>(*d, "renouvelerSwitch")->setState(1);
    d->goPage(2);
    // Checked after the page change, to show that moving between pages does not undo what the
    // switch did.
    QVERIFY(control<DatePicker>(*d, "dateRenouvellementField")->isEnabled());
    d->updateRecord();
    QCOMPARE(d->inventaireDesDocs().first().renouveler, 1);
}

void TestDiversDocuments::damagedCopyKeptWithTheRecord()
{
    DiversDocs damaged = doc("Facture");
    // Thirty bytes keep the PNG signature but end before the picture is complete, so the copy
    // looks like an image and cannot be decoded.
    damaged.photocopy = smallPng().left(30);
    // The damaged record comes last because the last one is shown in the form, where the image
    // view has to cope with it.
    auto d = openFile({doc("Niveau 2"), damaged});
    QVERIFY(d);
    QCOMPARE(d->inventaireDesDocs().size(), 2);
    QCOMPARE(control<QLineEdit>(*d, "titreField")->text(), QStringLiteral("Facture"));
    auto *view = control<ImageView>(*d, "photocopyView");
    // hasImage says that bytes are held, showsImage that they can be drawn. A damaged copy is the
    // case where the two differ, and a text takes the picture's place.
    QVERIFY(view->hasImage());
    QVERIFY(!view->showsImage());
    QCOMPARE(view->text(), Strings::localized("Image not shown", "Main", "error !"));
    // Writes the form back over the record; the damaged bytes must come through as they were, not
    // give way to an empty copy or the placeholder.
    d->updateRecord();
    QCOMPARE(d->inventaireDesDocs().last().photocopy, damaged.photocopy);
}

void TestDiversDocuments::scansStoredAsImageObjectsOpenAndComeBack()
{
    // Written by hand from the typed-stream rules: two papers whose scans are image objects of another
    // program, one holding a TIFF in an array of representations, one holding no image data at all.
    QImage scan(30, 40, QImage::Format_RGB32);
    scan.fill(QColor(200, 190, 20));
    const QByteArray tiff = encodedImage(scan, "TIFF");
    // A chain runs from the object's own class up to NSObject, each level with its version.
    const TypedStreamWriter::Chain image = {{"NSImage", 0}, {"NSObject", 0}};
    TypedStreamWriter w;
    // Calls follow the order of the data: a type code announces an object, beginObject opens it
    // and end closes it, so the calls must nest as the objects do.
    w.types("@");
    w.beginObject({{"NSMutableArray", 0}, {"NSArray", 0}, {"NSObject", 0}});
    w.intItem(2);
    for (int paper = 0; paper < 2; ++paper) {
        w.types("@");
        w.beginObject({{"DiversDocs", 1}, {"NSObject", 0}});
        // The items follow the record's field order: type, title, a second text, a date, the
        // renewal switch, another date, the copy and the notes. Paper 1 thus gets type 2 and
        // renouveler 1, which the checks below look for.
        w.intItem(paper + 1);
        w.stringItem(paper == 0 ? QStringLiteral("Niveau 3") : QStringLiteral("Licence"));
        w.stringItem(QStringLiteral("FFESSM"));
        // The half second has to survive loading and saving, or the final byte comparison fails.
        w.dateItem(700000000.5 + paper);
        w.intItem(paper);
        w.dateItem(800000000);
        w.types("@");
        w.beginObject(image);
        w.types("{CGSize=dd}");
        w.real(30, false);
        w.real(40, false);
        w.types("@");
        w.beginObject({{"NSArray", 0}, {"NSObject", 0}});
        // The number of representations that follow: one for paper 0, none for paper 1, whose
        // image object is well formed but has no picture in it.
        w.intItem(paper == 0 ? 1 : 0);
        if (paper == 0) {
            w.types("@");
            w.beginObject({{"NSBitmapImageRep", 0}, {"NSImageRep", 0}, {"NSObject", 0}});
            w.types("@");
            w.dataObject(tiff);
            w.end();
        }
        // This end closes the array of representations, the next one the image object; the notes
        // then belong to the paper again.
        w.end();
        w.end();
        w.stringItem(QStringLiteral("notes %1").arg(paper));
        w.end();
    }
    w.end();
    const QByteArray file = w.bytes();

    auto d = std::make_unique<DiversDocuments>();
    RegisterWindowTesting::loadOrFail(*d, file, DiversDocuments::documentTypeName());
    d->showWindows();
    const QList<DiversDocs> &docs = d->inventaireDesDocs();
    QCOMPARE(docs.size(), 2);
    QCOMPARE(docs[0].titre, QStringLiteral("Niveau 3"));
    QCOMPARE(docs[1].type, 2);
    QCOMPARE(docs[1].renouveler, 1);
    QCOMPARE(docs[1].notes, QStringLiteral("notes 1"));
    // The picture inside the image object is found and decoded: its size is that of the scan drawn
    // above.
    QCOMPARE(ImageFiles::decodeStored(docs[0].photocopy).value->size(), QSize(30, 40));
    // With no picture to take out, the copy stays a stored image object, and it is the one counted
    // as not shown.
    QVERIFY(ArchiveImage::isStoredObject(docs[1].photocopy));
    QCOMPARE(d->unshownImages(), 1);
    // The last paper is in the form: its scan is kept, and the well says it cannot show it.
    auto *view = control<ImageView>(*d, "photocopyView");
    QVERIFY(view->hasImage());
    QVERIFY(!view->showsImage());
    // Saving without an edit must give back the handmade file byte for byte, both image objects
    // included.
    QCOMPARE(*d->dataRepresentationOfType(DiversDocuments::documentTypeName()), file);
}

void TestDiversDocuments::cardWindowIsNotFilled()
{
    auto d = openFile({doc("Niveau 2")});
    // The text is taken before the card is opened, so the last check can show that opening the
    // window writes nothing into it.
    const QString given = d->cardText()->toPlainText();
    std::unique_ptr<ToolbarItem> card = d->toolbarItemForIdentifier(d->listToolbar(), QStringLiteral("synthese"), true);
    QVERIFY(card);
    card->trigger();
    QVERIFY(d->cardWindow()->isVisible());
    QCOMPARE(d->cardText()->toPlainText(), given);
}

void TestDiversDocuments::toolbars()
{
    auto d = openFile({});
    // These three standard items end all four identifier lists below.
    const QStringList tail = {Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                              Toolbar::flexibleSpaceItemIdentifier()};
    QCOMPARE(d->toolbarDefaultItemIdentifiers(d->listToolbar()), QStringList({"addDoc", "deleteDoc", "synthese"}) + tail);
    QCOMPARE(d->toolbarAllowedItemIdentifiers(d->listToolbar()), QStringList({"addDoc", "deleteDoc", "synthese"}) + tail);
    QCOMPARE(d->toolbarDefaultItemIdentifiers(d->editToolbar()), QStringList({"addDoc", "blankFields", "synthese"}) + tail);
    QCOMPARE(d->toolbarAllowedItemIdentifiers(d->editToolbar()),
             QStringList({"addDoc", "insertDoc", "blankFields", "synthese"}) + tail);
    // The lists and the items made do not match one to one: insertDoc is allowed on the edit bar
    // but yields no item, while imprimer is in neither list of the list bar and does yield one.
    QVERIFY(!d->toolbarItemForIdentifier(d->editToolbar(), QStringLiteral("insertDoc"), true));
    QVERIFY(d->toolbarItemForIdentifier(d->listToolbar(), QStringLiteral("imprimer"), true));
    // Makes a new item for each question, so the answer reflects the records present at that
    // moment.
    const auto enabled = [&](const char *id) {
        std::unique_ptr<ToolbarItem> item = d->toolbarItemForIdentifier(d->listToolbar(), QLatin1String(id), true);
        return d->validateToolbarItem(item.get());
    };
    // With no record, deleteDoc and synthese have nothing to act on, while addDoc is open from the
    // start. One added record enables the other two.
    QVERIFY(!enabled("deleteDoc"));
    QVERIFY(!enabled("synthese"));
    QVERIFY(enabled("addDoc"));
    d->addRecord();
    QVERIFY(enabled("deleteDoc"));
    QVERIFY(enabled("synthese"));
    // Stands last so that it covers the words looked up for the lists and items above.
    QVERIFY(Strings::missingLookups().isEmpty());
}

void TestDiversDocuments::ownWriterFixtureReSavesByteForByte()
{
    auto d = openFile({});
    d->addRecord();
    control<QLineEdit>(*d, "titreField")->setText(QStringLiteral("Niveau 2"));
    control<QLineEdit>(*d, "emetteurField")->setText(QStringLiteral("Fédération"));
    // Stores the first record's texts before Add brings a new record into the form.
    d->updateRecord();
    d->addRecord();
    control<QLineEdit>(*d, "titreField")->setText(QStringLiteral("Facture détendeur"));
    control<PopUpButton>(*d, "typeDocPopUp")->selectItemWithTag(3);
    // Hands over the picture without a file, so the exact bytes to expect in the record are known.
    QVERIFY(control<ImageView>(*d, "photocopyView")->takeBytes(smallPng()));
    d->updateRecord();
    const std::optional<QByteArray> written = d->dataRepresentationOfType(DiversDocuments::documentTypeName());
    QVERIFY(written);
    // From here on the test works with the stored file's bytes and not with those just written, so
    // a file saved earlier must still open.
    const QByteArray stored = fixture(QStringLiteral("documents-two-documents.divdocs"), *written);
    QVERIFY(!stored.isEmpty());
    auto reopened = std::make_unique<DiversDocuments>();
    QVERIFY(reopened->loadDataRepresentation(stored, DiversDocuments::documentTypeName()));
    QCOMPARE(reopened->inventaireDesDocs().size(), 2);
    QCOMPARE(reopened->inventaireDesDocs()[1].type, 3);
    QCOMPARE(reopened->inventaireDesDocs()[1].photocopy, smallPng());
    // Loading and saving without an edit must change no byte. Wrapping stored in an optional lets
    // a failed save compare as unequal, with nothing dereferenced.
    QCOMPARE(reopened->dataRepresentationOfType(DiversDocuments::documentTypeName()), std::optional<QByteArray>(stored));
}

// The tests open windows and widgets, which need the application object that QTEST_MAIN creates.
QTEST_MAIN(TestDiversDocuments)
#include "tst_DiversDocuments.moc"
