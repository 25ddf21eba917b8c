// A form driven by its field table: controls found by name, blank values, record built and loaded by key,
// corrections, a popup code with no item kept, and an image held as its bytes.
#include "platform/FormFields.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"

#include "FreshDefaults.h"
#include "ImageBytes.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <QTimeZone>

namespace {

// Tests fill this record by position, so the order of the members matters: code, on and rating are
// all qint32, and swapping two of them would still compile but put values under the wrong keys.
struct Card {
    QString name, kind, notes;
    float depth = 0;
    qint32 code = 0, on = 0, rating = 0;
    QDateTime when;
    QByteArray picture;
};

// The table is built once, on the first call, and the returned reference stays good for the rest
// of the run. The key strings must match the third column of kFields, since that is how a row
// finds its member.
const KeyValue<Card> &keys()
{
    static const KeyValue<Card> kv = [] {
        KeyValue<Card> k;
        k.add(QStringLiteral("name"), &Card::name).add(QStringLiteral("kind"), &Card::kind);
        k.add(QStringLiteral("notes"), &Card::notes).add(QStringLiteral("depth"), &Card::depth);
        k.add(QStringLiteral("code"), &Card::code).add(QStringLiteral("on"), &Card::on);
        k.add(QStringLiteral("rating"), &Card::rating).add(QStringLiteral("when"), &Card::when);
        k.add(QStringLiteral("picture"), &Card::picture);
        return k;
    }();
    return kv;
}

// Gives the depth row its blank, so a blanked form shows a dash there instead of empty text.
QVariant dash() { return QStringLiteral("-"); }

// A row joins a control's object name to a record key. Two rows share the key rating: the one
// ending in true is shown on load but left out when the record is built, so only ratingSlider
// decides the value.
const FormField kFields[] = {
    {"nameField", FormControlKind::Text, "name"},
    {"kindField", FormControlKind::Text, "kind"},
    {"depthField", FormControlKind::Text, "depth", FormCorrections::typedFloat, FormCorrections::numberText, dash},
    {"codePopUp", FormControlKind::Popup, "code"},
    {"onSwitch", FormControlKind::Switch, "on"},
    {"ratingMirror", FormControlKind::Slider, "rating", nullptr, nullptr, nullptr, true},
    {"ratingSlider", FormControlKind::Slider, "rating"},
    {"whenPicker", FormControlKind::Date, "when"},
    {"pictureView", FormControlKind::Image, "picture"},
    {"notesView", FormControlKind::Text, "notes"},
};

// The parent owns the new widget and deletes it. The object name is what the binding searches for,
// so it must equal the first column of a row.
template <typename W>
W *add(QWidget &root, const char *name)
{
    auto *w = new W(&root);
    w->setObjectName(QLatin1String(name));
    return w;
}

// root has to stay the first member: the initialisers below pass it as parent, so it must already
// exist when they run. The pointers own nothing.
struct Window {
    QWidget root;
    QLineEdit *name = add<QLineEdit>(root, "nameField");
    ComboBox *kind = add<ComboBox>(root, "kindField");
    QLineEdit *depth = add<QLineEdit>(root, "depthField");
    PopUpButton *code = add<PopUpButton>(root, "codePopUp");
    Switch *on = add<Switch>(root, "onSwitch");
    QSlider *mirror = add<QSlider>(root, "ratingMirror");
    QSlider *rating = add<QSlider>(root, "ratingSlider");
    DatePicker *when = add<DatePicker>(root, "whenPicker");
    ImageView *picture = add<ImageView>(root, "pictureView");
    QPlainTextEdit *notes = add<QPlainTextEdit>(root, "notesView");
    Window()
    {
        code->addItemsWithTags({{"none", 0}, {"one", 1}, {"two", 2}});
        // Starts on tag 2, so that the code of 0 expected after blank() cannot simply be the
        // starting state.
        code->selectItemAtIndex(2);
    }
};

} // namespace

class TestFormFields : public QObject {
    Q_OBJECT
private slots:
    void controlsAreFoundByName()
    {
        Window w;
        // The control must go before the binding is made, as the binding looks controls up by
        // name. Deleting a child also takes it off its parent, so root does not delete it a second
        // time.
        delete w.notes;
        FormBinding form(&w.root, kFields);
        QCOMPARE(form.missingControls(), QStringList{"notesView"});
    }

    void blankGivesEachKindItsBlank()
    {
        FreshDefaults fresh;
        // With the clock held still, the date that blank() fills in and the later call of
        // Clock::now() are the same instant.
        Clock::setFixedNow(QDateTime(QDate(2026, 1, 2), QTime(3, 4), QTimeZone::utc()));
        Window w;
        // Name, switch and slider get values other than their blanks, so blank() has something to
        // clear.
        w.name->setText(QStringLiteral("x"));
        w.on->setState(1);
        w.rating->setValue(4);
        FormBinding form(&w.root, kFields);
        form.blank();
        const Card c = form.toRecord(keys());
        // Comparing with an empty string also passes for a null one, hence the separate isNull
        // check that follows.
        QCOMPARE(c.name, QString(u""_qs));
        QVERIFY(!c.name.isNull());   // a field hands over a text, never "no text"
        QCOMPARE(w.depth->text(), QStringLiteral("-"));
        QCOMPARE(c.code, 0);
        QCOMPARE(c.on, 0);
        QCOMPARE(c.rating, 0);
        QCOMPARE(c.when, Clock::now().toUTC());
        QVERIFY(c.picture.isNull());
    }

    void loadThenBuildGivesTheRecordBack()
    {
        Window w;
        FormBinding form(&w.root, kFields);
        Card c{QStringLiteral("Donator"), QStringLiteral("cargo"), QStringLiteral("line 1\nline 2"), 28.5f, 1, 1, 3,
               QDateTime(QDate(2024, 8, 1), QTime(9, 30), QTimeZone::utc()), plainPng({3, 2}, Qt::green)};
        form.load(c, keys());
        QCOMPARE(w.depth->text(), QStringLiteral("28.5"));
        QCOMPARE(w.kind->stringValue(), QStringLiteral("cargo"));
        QCOMPARE(w.mirror->value(), 3);   // a control that only shows the field
        w.mirror->setValue(0);           // and is not read back
        const Card back = form.toRecord(keys());
        QCOMPARE(back.name, c.name);
        QCOMPARE(back.kind, c.kind);
        QCOMPARE(back.notes, c.notes);
        QCOMPARE(back.depth, c.depth);
        QCOMPARE(back.code, c.code);
        QCOMPARE(back.on, c.on);
        QCOMPARE(back.rating, 3);
        QCOMPARE(back.when, c.when);
        // This compares the encoded bytes, not the pixels, so a picture encoded anew on the way
        // could fail even if it looked the same.
        QCOMPARE(back.picture, c.picture);
    }

    void typedNumbersTakeTheDecimalComma()
    {
        Window w;
        FormBinding form(&w.root, kFields);
        w.depth->setText(QStringLiteral("12,75"));
        QCOMPARE(form.toRecord(keys()).depth, 12.75f);
        w.depth->setText(QStringLiteral("deep"));
        QCOMPARE(form.toRecord(keys()).depth, 0.0f);
    }

    void numberFieldsTakeOnlyNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<bool>("taken");
        // This column always describes the decimal field, whatever the decimals column says. That
        // is why 1.5 is refused as a whole number yet appears in full here.
        QTest::addColumn<QString>("typed");   // what a decimal field shows once the text is typed key by key
        QTest::newRow("a word") << "trois" << true << false << "";
        // As a whole the text is refused, but key by key only the m is: 1, 2 and the space are
        // already in the field and stay.
        QTest::newRow("a number, then a unit") << "12 m" << true << false << "12 ";
        QTest::newRow("the not-given mark") << "-" << false << true << "-";
        QTest::newRow("no time") << "--:--" << false << true << "--:--";
        QTest::newRow("negative") << "-3" << false << true << "-3";
        QTest::newRow("decimal comma") << "-0,5" << true << true << "-0,5";
        QTest::newRow("exponent") << "1.5e+20" << true << true << "1.5e+20";
        // The whole text passes, yet it cannot be typed: the minus goes in, then i, n and f are
        // each refused because the text so far, such as -i, is no number text.
        QTest::newRow("infinity as shown") << "-inf" << true << true << "-";
        QTest::newRow("not a number as shown") << "nan" << true << true << "";
        QTest::newRow("half a word") << "in" << true << false << "";
        QTest::newRow("whole number: a point") << "1.5" << false << false << "1.5";
        QTest::newRow("whole number: an exponent") << "1e3" << false << false << "1e3";
    }
    void numberFieldsTakeOnlyNumberText()
    {
        QFETCH(QString, text);
        QFETCH(bool, decimals);
        QFETCH(bool, taken);
        QFETCH(QString, typed);
        QCOMPARE(FormBinding::holdsNumberText(text, decimals), taken);
        // Typed into the form's decimal field, a refused character does not go in; a text field takes anything.
        Window w;
        // The depth control is a plain QLineEdit that would accept any key, so the refusals come
        // from the binding, which must exist before typing starts.
        FormBinding form(&w.root, kFields);
        QTest::keyClicks(w.depth, text);
        QCOMPARE(w.depth->text(), typed);
        QTest::keyClicks(w.name, text);
        QCOMPARE(w.name->text(), text);
    }

    // The form as noted is untouched until a control shows something else; back as it was, untouched again.
    void touchedOnlyByAChange()
    {
        Window w;
        FormBinding form(&w.root, kFields);
        QVERIFY(form.touched());   // nothing noted: nothing may be taken as untouched
        Card c{QStringLiteral("Donator"), QStringLiteral("cargo"), QString(), 28.5f, 1, 1, 3,
               QDateTime(QDate(2024, 8, 1), QTime(9, 30), QTimeZone::utc()), plainPng({3, 2}, Qt::green)};
        form.load(c, keys());
        // Notes the state after the load, so the loaded values are what later changes are measured
        // against.
        form.noteShown();
        QVERIFY(!form.touched());
        // The mirror is among the changes: touched() looks at what controls show, even where the
        // row is never read back. The lambdas capture by reference and must not outlive w and c.
        const std::function<void()> changes[] = {
            [&] { w.kind->setStringValue(QStringLiteral("liner")); },
            [&] { w.code->selectItemAtIndex(0); },
            [&] { w.on->setState(0); },
            [&] { w.mirror->setValue(5); },
            [&] { w.when->setDateValue(c.when.addDays(1)); },
            [&] { w.picture->setImageData(plainPng({2, 2}, Qt::red)); },
            [&] { w.notes->setPlainText(QStringLiteral("x")); },
        };
        for (const auto &change : changes) {
            change();
            QVERIFY(form.touched());
            // Loading the same record undoes the change without a new noteShown(), so touched()
            // turning false proves a comparison with the first noted state, not a flag that stays
            // set.
            form.load(c, keys());
            QVERIFY(!form.touched());
        }
    }

    void aCodeWithNoItemIsKeptUntilAnItemIsChosen()
    {
        Window w;
        FormBinding form(&w.root, kFields);
        Card c;
        // The items carry tags 0 to 2, so 7 matches none: the popup shows index -1 while the
        // binding still returns 7.
        c.code = 7;
        form.load(c, keys());
        QCOMPARE(w.code->currentIndex(), -1);
        QCOMPARE(form.toRecord(keys()).code, 7);
        w.code->setCurrentIndex(1);
        // A Qt combo box sends activated for a choice by the user, not for an index set from code,
        // so the test sends it itself.
        emit w.code->activated(1);
        QCOMPARE(form.toRecord(keys()).code, 1);
    }

    // A form that keeps what its controls show in a struct of its own: the same rows carry the controls into
    // the struct and back, and the struct into the record, corrections written back into the struct first.
    void aFormsOwnValuesGoThroughTheSameRows()
    {
        struct Shown {
            QString place, depth;
            int code = 0;
        };
        // These keys are control names, the first column of the rows, while keys() uses the record
        // keys of the third. A row therefore links a member of Shown to a member of Card.
        KeyValue<Shown> members;
        members.add(QStringLiteral("placeField"), &Shown::place).add(QStringLiteral("depthField"), &Shown::depth);
        members.add(QStringLiteral("codePopUp"), &Shown::code);
        // Works on the shown text, not on a number: -3 becomes 0, and so does a lone dash.
        const auto notNegative = [](const QVariant &shown) -> QVariant {
            return shown.toString().startsWith(u'-') ? QVariant(QStringLiteral("0")) : shown;
        };
        const FormField rows[] = {
            {"placeField", FormControlKind::Text, "name", FormCorrections::presentText},
            {"depthField", FormControlKind::Text, "depth", FormCorrections::typedFloat, FormCorrections::numberText,
             nullptr, false, notNegative},
            {"codePopUp", FormControlKind::Popup, "code"},
        };
        Window w;
        // Must be added before the binding is made, or the placeField row would find no control.
        auto *place = add<QComboBox>(w.root, "placeField");   // a plain editable combo box carries text too
        place->setEditable(true);
        FormBinding form(&w.root, rows);

        Card c;
        c.name = QStringLiteral("Niolon");
        c.depth = 28.5f;
        c.code = 7;   // no item: kept
        Shown shown;
        // Goes from record to struct without touching a control; write() then carries the struct
        // into the controls.
        FormValues::load(rows, c, keys(), shown, members);
        QCOMPARE(shown.depth, QStringLiteral("28.5"));
        form.write(shown, members);
        QCOMPARE(place->currentText(), QStringLiteral("Niolon"));
        QCOMPARE(w.code->currentIndex(), -1);

        w.depth->setText(QStringLiteral("-3"));
        Shown typed;
        form.read(typed, members);
        QCOMPARE(typed.place, QStringLiteral("Niolon"));
        QCOMPARE(typed.code, 7);
        // The order counts: read() brings in -3, correct() replaces it with 0 in the struct, and
        // only then does toRecord() turn the text into the depth.
        FormValues::correct(rows, typed, members);
        QCOMPARE(typed.depth, QStringLiteral("0"));
        QCOMPARE(typed.place, QStringLiteral("Niolon"));
        Card back;
        // A different name beforehand shows that toRecord() overwrites the member.
        back.name = QStringLiteral("not from the form");
        FormValues::toRecord(rows, typed, members, back, keys());
        QCOMPARE(back.name, c.name);
        QCOMPARE(back.depth, 0.0f);
        QCOMPARE(back.code, 7);

        // No value shows no item, and the struct's empty text reaches the record as a text.
        form.show(rows[2], QVariant());
        QCOMPARE(w.code->currentIndex(), -1);
        // Tag 0 is also the tag of the item none, so the tag alone cannot tell an empty selection
        // from that item; the index can.
        QCOMPARE(w.code->selectedTag(), 0);
        // Both this place and the name of the blank card start as null strings, so a name that is
        // not null afterwards can only come from toRecord().
        Shown empty;
        Card blank;
        FormValues::toRecord(rows, empty, members, blank, keys());
        QVERIFY(!blank.name.isNull());
    }

    void loadingSendsNoSignals()
    {
        Window w;
        FormBinding form(&w.root, kFields);
        // The spies are in place before the load, and both loaded values differ from what the
        // controls show at first, so an ordinary setText or setValue would be counted.
        QSignalSpy edited(w.name, &QLineEdit::textChanged);
        QSignalSpy moved(w.rating, &QSlider::valueChanged);
        Card c;
        c.name = QStringLiteral("Grec");
        c.rating = 2;
        form.load(c, keys());
        QCOMPARE(edited.count(), 0);
        QCOMPARE(moved.count(), 0);
    }
};

// Widgets need an application object, which this macro's main creates. The moc include after it is
// required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFormFields)
#include "tst_FormFields.moc"
