// Wreck files whose photo slots hold image objects that another program wrote (class "NSImage", whose inside
// we do not know), built by hand from the typed-stream rules: every record and field reads, the picture shows
// where the object holds one, and the file comes back byte for byte when the photo is left alone.
#include "directories/EpavesLayout.h"
#include "directories/RepEpaves.h"
#include "platform/Alert.h"
#include "platform/ImageFiles.h"
#include "platform/Strings.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/Archiver.h"
#include "platform/widgets/ImageView.h"

#include "ImageBytes.h"
#include "TypedStreamWriter.h"
#include "recordkit/support/RegisterWindowTesting.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <functional>

namespace {

using Chain = TypedStreamWriter::Chain;
// Each chain starts at the class itself and climbs to its root, giving a version number beside
// each name.
const Chain kImage = {{"NSImage", 0}, {"NSObject", 0}};
const Chain kBitmapRep = {{"NSBitmapImageRep", 0}, {"NSImageRep", 0}, {"NSObject", 0}};
const Chain kMutableArray = {{"NSMutableArray", 0}, {"NSArray", 0}, {"NSObject", 0}};

// The picture is one flat colour, so the tests tell the images apart by size. Two pictures in
// photos() that share a size could be swapped without a test noticing.
QByteArray picture(QSize size, const char *format, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image, format);
}

// Writes the "@" group of a photo slot; returns the object's number, -1 when it wrote none.
using Shape = std::function<int(TypedStreamWriter &)>;

// Writes an image object with a count, a size and a flag, then an array with one representation
// per entry of `images`. The number returned is that of the outer image, which a later record
// needs for its reference. Each beginObject is closed by its own end(), innermost first: the
// representation, the array, the image.
int nsImageWithRepresentations(TypedStreamWriter &w, const QList<QByteArray> &images)
{
    w.types("@");
    const int image = w.beginObject(kImage);
    w.intItem(7);
    w.types("{CGSize=dd}");
    // The second argument goes with the type string just written: false under the "d" codes here,
    // true under the "f" codes of the shape with no image data.
    w.real(40, false);
    w.real(30.5, false);
    w.types("c");
    w.rawBytes("\x01");
    w.types("@");
    w.beginObject(kMutableArray);
    // The count comes before the items and has to equal the number of groups the loop writes, or
    // the reader takes the following bytes for something else.
    w.intItem(images.size());
    for (const QByteArray &bytes : images) {
        w.types("@");
        w.beginObject(kBitmapRep);
        w.types("@");
        w.dataObject(bytes);
        // One type string covers both integers that follow. 8 fits in a single byte and 300 does
        // not.
        w.types("[2i]");
        w.integer(8);
        w.integer(300);
        w.end();
    }
    w.end();
    w.end();
    return image;
}

// Members are initialised in the order they are declared, so toldAtOpen has to stay after `shown`,
// which its default reads. A row ending in {40, 30} gets false; a row ending in {} holds an
// invalid QSize and gets true. The damaged row gives its own false, because its header can still
// be read.
struct Photo {
    const char *name;
    Shape write;
    QSize shown;   // the picture's size; invalid: none can be shown
    // Told at open from the image headers alone; data damaged past its header shows only in the well.
    bool toldAtOpen = !shown.isValid();
};


// The list is built afresh at each call, and the lambdas capture the byte arrays by value because
// these locals are gone when a shape runs. Tests name a row by its index, so the order has to be
// the same at each call. Row 0 must stay one that writes an NSImage: aChosenPhotoReplacesTheObject
// looks for that class name in the saved bytes.
QList<Photo> photos()
{
    const QByteArray tiff = picture({40, 30}, "TIFF", QColor(10, 120, 200));
    const QByteArray png = picture({24, 16}, "PNG", Qt::red);
    const QByteArray jpeg = picture({60, 40}, "JPEG", Qt::green);
    const QByteArray small = picture({2, 2}, "PNG", Qt::blue);
    return {
        {"a TIFF in an array of representations", [=](TypedStreamWriter &w) { return nsImageWithRepresentations(w, {tiff}); },
         {40, 30}},
        {"several representations: the one of most pixels", [=](TypedStreamWriter &w) {
             // The pictures have 4, 2400 and 384 pixels. The largest stands in the middle, so a
             // reader that took the first or the last one would fail the size check.
             return nsImageWithRepresentations(w, {small, jpeg, png});
         }, {60, 40}},
        {"data holding a PNG, beside a C string, a class, a selector",
         [=](TypedStreamWriter &w) {
             // This object mixes the type codes for a C string, a class, a selector and an object.
             // The reader has to step over each with the right length to reach the PNG, and keep
             // each to write the file back the same.
             w.types("@");
             const int image = w.beginObject(kImage);
             w.types("*");
             w.cstring("noPhoto");
             w.types("#");
             w.classChain(kBitmapRep);
             w.types(":");
             w.shared("initWithData:");
             w.types("@");
             w.dataObject(png);
             // Two codes in one type string: a nil C string, then a nil selector.
             w.types("*:");
             w.nil();
             w.nil();
             w.end();
             return image;
         }, {24, 16}},
        {"nested objects, the data two levels down",
         [=](TypedStreamWriter &w) {
             // The data sits in a representation inside a holder inside the image. The versions 3
             // and 1 differ from the 0 used elsewhere, so a writer that put 0 for each class would
             // fail the byte comparison. The three end() calls close the three objects.
             w.types("@");
             const int image = w.beginObject(kImage);
             w.types("@");
             w.beginObject({{"NSImageCacheHolder", 3}, {"NSObject", 0}});
             w.types("@");
             w.beginObject({{"NSPDFImageRep", 1}, {"NSImageRep", 0}, {"NSObject", 0}});
             w.types("@");
             w.dataObject(tiff);
             w.end();
             w.end();
             w.end();
             return image;
         }, {40, 30}},
        {"a known class in the slot: NSData holding a PNG",
         [=](TypedStreamWriter &w) {
             // Here the slot holds the data object directly, without an image around it, and the
             // number returned is that of the data object. The second record's reference then
             // points at an NSData.
             w.types("@");
             const int data = w.beginObject({{"NSData", 0}, {"NSObject", 0}});
             w.dataContent(png);
             w.end();
             return data;
         }, {24, 16}},
        {"no image data at all",
         [](TypedStreamWriter &w) {
             // The object is well formed but holds nothing to draw: two floats and a string. With
             // {} as the size, toldAtOpen becomes true, so the window has to announce it when the
             // file opens.
             w.types("@");
             const int image = w.beginObject(kImage);
             w.types("{_NSSize=ff}");
             w.real(48, true);
             w.real(48, true);
             w.stringItem(QStringLiteral("noPhoto"));
             w.end();
             return image;
         }, {}},
        {"damaged image data",
         [=](TypedStreamWriter &w) { return nsImageWithRepresentations(w, {png.left(40)}); }, {}, false},
    };
}

// 978307200000 is 1 January 2001, 00:00 UTC, in milliseconds since 1970. Midnight UTC on 2 January
// 2001 therefore gives 86400.0, and earlier moments give negative numbers. Dividing by 1000.0 and
// not by 1000 keeps the milliseconds.
double since2001(const QDateTime &t)
{
    return double(t.toMSecsSinceEpoch() - 978307200000LL) / 1000.0;
}

// The 48 items of a version-6 wreck, the photo's group written by `photo`.
void writeWreck(TypedStreamWriter &w, const Epaves &e, const std::function<void()> &photo)
{
    // The items carry no names, so their order is the format: a line moved here shifts the value
    // of each field after it. The function opens its own "@" group and closes its own object, so
    // calls can follow one another inside the array.
    w.types("@");
    w.beginObject({{"Epaves", 6}, {"NSObject", 0}});
    for (const QString *s : {&e.nom, &e.type, &e.immatriculation, &e.nationalite})
        w.stringItem(*s);
    w.floatItem(e.longueur);
    w.floatItem(e.largeur);
    w.intItem(e.materiau);
    w.intItem(e.jauge);
    w.intItem(e.propulsion);
    for (const QString *s : {&e.dateConstruction, &e.lieuConstruction, &e.dateNaufrage, &e.causeNaufrage})
        w.stringItem(*s);
    w.floatItem(e.pointHaut);
    w.floatItem(e.pointBas);
    w.intItem(e.orientationSwitch);
    w.intItem(e.orientation);
    w.intItem(e.inclinaison);
    w.dateItem(since2001(e.dateVisite));
    w.intItem(e.aVisiter);
    for (const QString *s : {&e.lieu, &e.site, &e.pays, &e.gps})
        w.stringItem(*s);
    for (qint32 v : {e.gpsSystem, e.acces, e.accesBord, e.localisation, e.interet, e.technicite})
        w.intItem(v);
    for (const QString *s : {&e.relevement1, &e.relevement2, &e.relevement3})
        w.stringItem(*s);
    // The callback has to write exactly one item, type code included, whether that is an object, a
    // reference or a nil. A second item would be read as the notes.
    photo();
    w.stringItem(e.notes);
    w.stringItem(e.typeMachine);
    w.stringItem(e.puissance);
    w.intItem(e.puissancePopUp);
    for (const QString *s : {&e.natureFond, &e.nomsPrecedents, &e.armateur, &e.ports, &e.capitaine, &e.equipage,
                             &e.chargement, &e.provenance, &e.destination})
        w.stringItem(*s);
    w.dateItem(since2001(e.miseAJour));
    w.end();
}

// Gives a record whose fields are filled but whose photo is left alone. The text of a field takes
// in the address of that field modulo 97: seed 1 with remainder 12 gives "text 112 é". Two calls
// with the same seed may therefore differ, so a test has to compare with the record it wrote and
// not with a new wreck(seed).
Epaves wreck(int seed)
{
    Epaves e;
    const QString n = QString::number(seed);
    for (QString *s : {&e.nom, &e.type, &e.immatriculation, &e.nationalite, &e.dateConstruction, &e.lieuConstruction,
                       &e.dateNaufrage, &e.causeNaufrage, &e.lieu, &e.site, &e.pays, &e.gps, &e.relevement1,
                       &e.relevement2, &e.relevement3, &e.notes, &e.typeMachine, &e.puissance, &e.natureFond,
                       &e.nomsPrecedents, &e.armateur, &e.ports, &e.capitaine, &e.equipage, &e.chargement,
                       &e.provenance, &e.destination})
        *s = QStringLiteral("text %1 é").arg(n + QString::number(quintptr(s) % 97));
    // Set after the loop, which also fills nom, so that the name depends on the seed alone.
    e.nom = QStringLiteral("Wreck %1").arg(seed);
    e.longueur = 45.5f + float(seed);
    e.largeur = -1;
    e.materiau = 2;
    e.jauge = 1200 + seed;
    e.propulsion = 6;
    e.pointHaut = 12.25f;
    e.pointBas = 38;
    e.orientationSwitch = 1;
    e.orientation = 270;
    e.inclinaison = 3;
    // The seed is added to the day, here and in miseAJour, so it has to stay small enough to give
    // a real date. The callers use 0 to 19, which makes this day 3 to 22.
    e.dateVisite = QDateTime(QDate(2019, 8, 3 + seed), QTime(10, 30), QTimeZone::utc());
    e.aVisiter = seed % 2;
    e.gpsSystem = 1;
    e.acces = 2;
    e.accesBord = 1;
    e.localisation = 3;
    e.interet = 4;
    e.technicite = 5;
    e.puissancePopUp = 2;
    e.miseAJour = QDateTime(QDate(2024, 1, 2 + seed), QTime(8, 15, 30), QTimeZone::utc());
    return e;
}

// Three wrecks: the first with the photo, the second with a reference to that same object (the platform
// shares one image between records), the third with none.
QByteArray wreckFile(const Shape &photo, QList<Epaves> &written)
{
    // The records are stored in the caller's list first and written from there, so the caller
    // compares with the very values that went into the file.
    written = {wreck(1), wreck(2), wreck(3)};
    TypedStreamWriter w;
    w.types("@");
    w.beginObject(kMutableArray);
    w.intItem(3);
    int first = -1;
    // The first record must be written before the second: this callback sets `first`, and the next
    // one captures it by reference and reads it when it writes the reference.
    writeWreck(w, written[0], [&] { first = photo(w); });
    writeWreck(w, written[1], [&] {
        w.types("@");
        w.ref(first);
    });
    writeWreck(w, written[2], [&] {
        w.types("@");
        w.nil();
    });
    w.end();
    return w.bytes();
}

using RegisterWindowTesting::control;

} // namespace

// Qt Test calls each private slot as a test and runs it once for each row of the _data slot of the
// same name. init and cleanup are not tests: they run around each row, so each row gets its own
// freshSlot and endSlot.
class TestEpavesPhotoObjects : public QObject {
    Q_OBJECT
private slots:
    void init() { RegisterWindowTesting::freshSlot(QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc())); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void everyRecordReadsAndTheFileComesBackByteForByte_data();
    void everyRecordReadsAndTheFileComesBackByteForByte();
    void openedInTheWindowShowsOrSaysSo_data();
    void openedInTheWindowShowsOrSaysSo();
    void lookingThroughKeepsTheObjects_data();
    void lookingThroughKeepsTheObjects();
    void aChosenPhotoReplacesTheObject();
    void oneImageSharedByManyRecordsIsReadOnce();
    void unreadableTypesStillRefuseTheFile_data();
    void unreadableTypesStillRefuseTheFile();
};

void TestEpavesPhotoObjects::everyRecordReadsAndTheFileComesBackByteForByte_data()
{
    // The column carries an index into photos(), and the test builds the list again to fetch the
    // shape.
    QTest::addColumn<int>("shape");
    for (int i = 0; i < photos().size(); ++i)
        QTest::newRow(photos()[i].name) << i;
}

void TestEpavesPhotoObjects::everyRecordReadsAndTheFileComesBackByteForByte()
{
    QFETCH(int, shape);
    const Photo photo = photos()[shape];
    QList<Epaves> written;
    const QByteArray file = wreckFile(photo.write, written);
    const ReadResult<QList<Epaves>> read = unarchiveObjectWithData<Epaves>(file);
    QVERIFY2(read.value, qPrintable(read.error.detail));
    QCOMPARE(read.value->size(), 3);
    for (int i = 0; i < 3; ++i) {
        Epaves got = (*read.value)[i];
        // The expected records have no photo, so the one read is cleared before the comparison of
        // the other fields and checked by itself below.
        got.photo = QByteArray();
        QVERIFY2(got == written[i], qPrintable(QStringLiteral("record %1").arg(i)));
    }
    // The photo must be kept even for shapes that cannot be shown: a null here would mean that a
    // save loses the object.
    const QByteArray kept = read.value->first().photo;
    QVERIFY(!kept.isNull());
    QCOMPARE((*read.value)[1].photo, kept);
    QVERIFY((*read.value)[2].photo.isNull());
    const ReadResult<QImage> shown = ImageFiles::decodeStored(kept);
    // For the damaged row, decoding has to fail although the photo is there, so the test compares
    // whether a picture exists before it asks for a size.
    QCOMPARE(shown.value.has_value(), photo.shown.isValid());
    if (shown.value)
        QCOMPARE(shown.value->size(), photo.shown);
    // Equal bytes also prove that the second record is written as a reference again. A second copy
    // of the object would make the file longer.
    QCOMPARE(archivedDataWithRootObject(*read.value), file);
}

void TestEpavesPhotoObjects::openedInTheWindowShowsOrSaysSo_data()
{
    everyRecordReadsAndTheFileComesBackByteForByte_data();
}

void TestEpavesPhotoObjects::openedInTheWindowShowsOrSaysSo()
{
    QFETCH(int, shape);
    const Photo photo = photos()[shape];
    QList<Epaves> written;
    const QByteArray file = wreckFile(photo.write, written);
    RepEpaves d;
    RegisterWindowTesting::loadOrFail(d, file, RepEpaves::documentTypeName());
    d.showWindows();
    // The first two records share the picture; the file says once how many cannot be shown.
    QCOMPARE(d.unshownImages(), photo.toldAtOpen ? 2 : 0);
    QMainWindow *list = d.listWindow();
    if (photo.toldAtOpen)
        QCOMPARE(list->statusBar()->currentMessage(),
                 QStringLiteral("2 photos of this file cannot be shown. They stay in the file as stored."));
    d.openEditWindow();
    // Opening leaves the last of the three records in the form, so two steps back reach the first,
    // which holds the object itself.
    d.previousRecord();
    d.previousRecord();
    auto *view = control<ImageView>(d, "photoEpaveView");
    QCOMPARE(view->showsImage(), photo.shown.isValid());
    if (!photo.shown.isValid())
        QCOMPARE(view->text(), Strings::localized("Image not shown", "Main", "error !"));
    // A save without touching the photo writes the object back as it came.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("wrecks.epaves"));
    QVERIFY(d.writeToFile(saved, RepEpaves::documentTypeName(), Document::SaveOperation::SaveAs));
    QFile out(saved);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), file);
    // An Update of another field, Next and a save keep the photo object whole.
    RegisterWindowTesting::type(d, "nomEpaveField", QStringLiteral("Renamed"));
    // The first update stores the new name in record 0. After the move, the second one writes
    // record 1, whose photo came from the reference.
    d.updateRecord();
    d.nextRecord();
    d.updateRecord();
    QVERIFY(d.writeToFile(saved, RepEpaves::documentTypeName(), Document::SaveOperation::Save));
    RepEpaves reopened;
    QVERIFY(reopened.readFromFile(saved, RepEpaves::documentTypeName()));
    const QList<Epaves> &back = reopened.repertoireDesEpaves();
    QCOMPARE(back[0].nom, QStringLiteral("Renamed"));
    // The new name changes the file, so it can no longer be compared byte for byte. The objects
    // inside the photos are compared instead.
    QCOMPARE(ArchiveImage::objectOf(back[0].photo), ArchiveImage::objectOf(d.repertoireDesEpaves()[0].photo));
    QCOMPARE(ArchiveImage::objectOf(back[0].photo).kind(), ArchiveValue::Kind::Object);
    QCOMPARE(back[1].photo, back[0].photo);
}

void TestEpavesPhotoObjects::lookingThroughKeepsTheObjects_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("sequence");
    // Seven shapes by six sequences give 42 rows. The sequence text is both the row's label and
    // what the test branches on, so the two places must spell it alike.
    for (int i = 0; i < photos().size(); ++i)
        for (const char *seq : {"look", "add delete", "erase add", "delete add", "delete scattered add",
                                "delete the object's first holder"})
            QTest::addRow("%s: %s", photos()[i].name, seq) << i << QString::fromLatin1(seq);
}

// Looking through records whose photos are image objects (shown or not) marks nothing edited and saves the
// file byte for byte; Add, Erase and Delete leave the other records' objects as stored.
void TestEpavesPhotoObjects::lookingThroughKeepsTheObjects()
{
    QFETCH(int, shape);
    QFETCH(QString, sequence);
    QList<Epaves> written;
    const QByteArray file = wreckFile(photos()[shape].write, written);
    RepEpaves d;
    RegisterWindowTesting::loadOrFail(d, file, RepEpaves::documentTypeName());
    d.showWindows();
    d.openEditWindow();
    // This copy is taken before any step, and it is what the records are compared with after the
    // additions and deletions.
    const QList<Epaves> stored = d.repertoireDesEpaves();
    if (sequence == u"look") {
        // The visits end on row 1. The moves after them then go to row 2, stay there at the end of
        // the list, and come back to rows 1 and 0, so both a real move and one past the end are
        // run.
        for (int row : {0, 1, 2, 0, 1})
            d.selectAndShow(row, true);
        d.nextRecord();
        d.nextRecord();
        d.previousRecord();
        d.previousRecord();
        d.closeEditWindow();
        d.openEditWindow();
        QVERIFY(!d.isDocumentEdited());
        QCOMPARE(*d.dataRepresentationOfType(RepEpaves::documentTypeName()), file);
        return;
    }
    if (sequence == u"delete the object's first holder") {
        // The next record held only a reference to the object: the save now writes the object there, whole.
        d.selectAndShow(0, true);
        // deleteRecords asks its question inside the call, so the answer has to be queued first. 0
        // picks the first button, OK.
        Alert::enqueueAnswer(0);
        d.deleteRecords();
        const QByteArray saved = *d.dataRepresentationOfType(RepEpaves::documentTypeName());
        const ReadResult<QList<Epaves>> back = unarchiveObjectWithData<Epaves>(saved);
        QVERIFY2(back.value, qPrintable(back.error.detail));
        QCOMPARE(*back.value, stored.mid(1));
        QCOMPARE(ArchiveImage::objectOf(back.value->first().photo), ArchiveImage::objectOf(stored[1].photo));
        return;
    }
    if (sequence == u"add delete") {
        // Three records plus one make the new row 3. Deleting it has to bring back the starting
        // file exactly, which the checks at the end of the function compare.
        d.selectAndShow(0, true);
        d.addRecord();
        d.selectAndShow(3, true);
        Alert::enqueueAnswer(0);
        d.deleteRecords();
    } else if (sequence == u"erase add") {
        // Erase blanks the form while record 0 stays selected. Add then has to make a new record
        // of it and leave record 0, with its photo object, alone.
        d.selectAndShow(0, true);
        d.blankFields();
        d.addRecord();
        d.selectAndShow(3, true);
        Alert::enqueueAnswer(0);
        d.deleteRecords();
    } else if (sequence == u"delete add") {
        // The record without a photo goes and a blank one takes row 2. Walking from row 0 through
        // the shared image to the blank row would show a photo carried along by the form. The
        // second deletion needs no selection of its own, since the moves ended on row 2.
        d.selectAndShow(2, true);
        Alert::enqueueAnswer(0);
        d.deleteRecords();
        d.addRecord();
        d.selectAndShow(0, true);
        d.nextRecord();
        d.nextRecord();
        QCOMPARE(d.repertoireDesEpaves().size(), 3);
        QVERIFY(d.repertoireDesEpaves()[2].photo.isNull());
        Alert::enqueueAnswer(0);
        d.deleteRecords();
        QCOMPARE(d.repertoireDesEpaves().size(), 2);
        d.addRecord();
        d.selectAndShow(0, true);
        d.nextRecord();
        QCOMPARE(d.repertoireDesEpaves().mid(0, 2), stored.mid(0, 2));
        QVERIFY(d.repertoireDesEpaves()[2].photo.isNull());
        // The third record is now a blank one and not stored[2], so the comparison with the whole
        // file below would not hold.
        return;
    } else {
        d.addRecord();
        d.addRecord();
        // Rows 1 and 3 and 4 go: the photo object's record and its reference's record stay or go by row.
        d.recordTable()->selectionModel()->clearSelection();
        // Select adds to what is selected, hence the clearing before it. Of rows 0 to 4, rows 0
        // and 2 stay: the holder of the object and the record without a photo.
        for (int row : {1, 3, 4})
            d.recordTable()->selectionModel()->select(d.recordTable()->model()->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Alert::enqueueAnswer(0);
        d.deleteRecords();
        QCOMPARE(d.repertoireDesEpaves().size(), 2);
        d.addRecord();
        d.selectAndShow(0, true);
        d.nextRecord();
        d.nextRecord();
        QCOMPARE(d.repertoireDesEpaves()[0], stored[0]);
        QCOMPARE(d.repertoireDesEpaves()[1], stored[2]);
        QVERIFY(d.repertoireDesEpaves()[2].photo.isNull());
        return;
    }
    // Reached by "add delete" and "erase add", the two sequences that end with the same three
    // records they began with.
    QCOMPARE(d.repertoireDesEpaves().size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(d.repertoireDesEpaves()[i] == stored[i], qPrintable(QString::number(i)));
    QCOMPARE(*d.dataRepresentationOfType(RepEpaves::documentTypeName()), file);
}

void TestEpavesPhotoObjects::aChosenPhotoReplacesTheObject()
{
    QList<Epaves> written;
    const QByteArray file = wreckFile(photos()[0].write, written);
    RepEpaves d;
    RegisterWindowTesting::loadOrFail(d, file, RepEpaves::documentTypeName());
    d.showWindows();
    d.openEditWindow();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.png"));
    const QByteArray png = picture({20, 10}, "PNG", Qt::yellow);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(png);
    f.close();
    // takeFile puts the picture in the view; the record changes at updateRecord.
    QVERIFY(control<ImageView>(d, "photoEpaveView")->takeFile(path));
    d.updateRecord();
    // The record shown is the last; its photo is now the file the user chose, written as our own image.
    QCOMPARE(d.repertoireDesEpaves().last().photo, png);
    const QByteArray saved = *d.dataRepresentationOfType(RepEpaves::documentTypeName());
    QVERIFY(saved.contains("LumareImage"));
    QVERIFY(saved.contains("NSImage"));   // the other records keep theirs
    const ReadResult<QList<Epaves>> back = unarchiveObjectWithData<Epaves>(saved);
    QVERIFY(back.value);
    QCOMPARE(back.value->last().photo, png);
    // isStoredObject tells a photo kept as an archived object from plain image bytes such as the
    // chosen PNG.
    QVERIFY(ArchiveImage::isStoredObject(back.value->first().photo));
}

void TestEpavesPhotoObjects::oneImageSharedByManyRecordsIsReadOnce()
{
    // Every blank record of the platform stores its one placeholder image: a large object and a thousand
    // references to it. Decoded again at each reference, it would pass the reader's bound on replays.
    QByteArray noise(200 * 1024, '\0');
    // A fixed pattern stands in for the picture, since this test never decodes it: i = 1 gives
    // 7919 >> 3 = 989, whose low byte is 221. With 204800 bytes and 1000 records, decoding at each
    // reference would go through about 200 million bytes.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) >> 3);
    TypedStreamWriter w;
    w.types("@");
    w.beginObject(kMutableArray);
    const int n = 1000;
    w.intItem(n);
    int first = -1;
    for (int i = 0; i < n; ++i)
        writeWreck(w, wreck(i % 20), [&] {
            // `first` is -1 until the first wreck has written the object; the 999 others write a
            // reference to it.
            if (first < 0) {
                first = nsImageWithRepresentations(w, {noise});
            } else {
                w.types("@");
                w.ref(first);
            }
        });
    w.end();
    const QByteArray file = w.bytes();
    const ReadResult<QList<Epaves>> read = unarchiveObjectWithData<Epaves>(file);
    QVERIFY2(read.value, qPrintable(read.error.detail));
    QCOMPARE(read.value->size(), n);
    // The pointers are compared, not the contents: the first and the last record must share one
    // buffer, where equal copies would fail.
    QCOMPARE(read.value->last().photo.constData(), read.value->first().photo.constData());
    QCOMPARE(archivedDataWithRootObject(*read.value), file);
}

void TestEpavesPhotoObjects::unreadableTypesStillRefuseTheFile_data()
{
    // The error code travels as an int, so the column needs no type of its own and a failure
    // prints two numbers.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::newRow("a union, which the format cannot carry") << 0 << int(ReadError::Code::WrongFormat);
    QTest::newRow("an array of more empty items than any object holds") << 1 << int(ReadError::Code::WrongFormat);
    QTest::newRow("an array promising more than the bytes left") << 2 << int(ReadError::Code::Truncated);
    QTest::newRow("objects nested past the depth read") << 3 << int(ReadError::Code::WrongFormat);
}

void TestEpavesPhotoObjects::unreadableTypesStillRefuseTheFile()
{
    QFETCH(int, row);
    QFETCH(int, code);
    // The file is refused whole, never half read.
    QList<Epaves> written;
    const QByteArray file = wreckFile(
        [row](TypedStreamWriter &w) {
            w.types("@");
            const int image = w.beginObject(kImage);
            // Each case writes one bad item inside an image object that is otherwise properly
            // opened and closed, so the refusal comes from that item.
            switch (row) {
            case 0:
                w.types("(?=ic)");
                w.integer(1);
                break;
            case 1:
                // An empty structure takes no bytes, so two thousand million of them never run out
                // of input. The reader needs a limit on the count itself to stop.
                w.types("[2000000000{}]");
                break;
            case 2:
                // This promises 100000 integers and writes one. The three small records hold far
                // fewer bytes than that, so the count can be refused against what is left.
                w.types("[50000{?=ii}]");
                w.integer(1);
                break;
            case 3:
                // These 80 objects open inside the image and inside one another, and the second
                // loop closes them again, so depth is the one thing wrong with the file.
                for (int i = 0; i < 80; ++i) {
                    w.types("@");
                    w.beginObject(kImage);
                }
                for (int i = 0; i < 80; ++i)
                    w.end();
                break;
            }
            w.end();
            return image;
        },
        written);
    const ReadResult<QList<Epaves>> read = unarchiveObjectWithData<Epaves>(file);
    QVERIFY(!read.value);
    QCOMPARE(int(read.error.code), code);
}

// QTEST_MAIN supplies main() with an application object, which the windows need. The class with
// Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestEpavesPhotoObjects)
#include "tst_EpavesPhotoObjects.moc"
