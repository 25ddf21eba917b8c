// The form controls with the platform's readings: tags stored and selected, blanks, kept codes,
// the combo box that never grows its list by itself, and the other small controls.
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/widgets/ColorWell.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicator.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"
#include "platform/widgets/TickSlider.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

// Drives the small form widgets through their public calls and through simulated keys and clicks,
// then compares what they report. Qt Test runs the private slots one after another; a slot ending
// in _data fills the rows with which its namesake is called, once per row. Widgets are built
// inside the test that uses them, so what carries over between tests is static: the fixed clock
// and the colour panel's answer. The idea that recurs is that a stored value survives being shown,
// even when the widget has nothing to show for it.
class TestFormControls : public QObject {
    Q_OBJECT
private slots:
    void popUpTags_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownIndex");
        // Equals the stored code in every row: whether or not an item matches, the reading must
        // not alter the data.
        QTest::addColumn<int>("readBack");
        // Items "N/A" 0, "Calm" 3, "Rough" 7.
        QTest::newRow("tag of an item") << 7 << 2 << 7;
        QTest::newRow("zero tag") << 0 << 0 << 0;
        // 5 lies between the tags 3 and 7. Selecting the nearest item, or reading back 0, would
        // change the stored code on the next save.
        QTest::newRow("code with no item is kept") << 5 << -1 << 5;
        QTest::newRow("negative code kept, not -1 of no selection") << -50 << -1 << -50;
    }
    void popUpTags()
    {
        QFETCH(int, stored);
        QFETCH(int, shownIndex);
        QFETCH(int, readBack);
        PopUpButton popUp;
        // Tags differ from positions on purpose: 3 sits at index 1 and 7 at index 2, so mixing up
        // tag and index fails the comparisons below.
        popUp.addItemsWithTags({{QStringLiteral("N/A"), 0}, {QStringLiteral("Calm"), 3}, {QStringLiteral("Rough"), 7}});
        QCOMPARE(popUp.selectItemWithTag(stored), shownIndex >= 0);
        QCOMPARE(popUp.indexOfSelectedItem(), shownIndex);
        QCOMPARE(popUp.selectedTag(), readBack);
        // A code is kept only while no item carries it. Storing 7 selects "Rough" and leaves
        // nothing kept; storing 5 selects nothing and keeps 5.
        QCOMPARE(popUp.keptTag(), shownIndex < 0 ? std::optional<int>(stored) : std::nullopt);
        // The next update reads the same code again: it survives a round trip.
        popUp.selectItemWithTag(popUp.selectedTag());
        QCOMPARE(popUp.selectedTag(), readBack);
    }

    void popUpPositionsAndChoices()
    {
        PopUpButton popUp;
        QCOMPARE(popUp.selectedTag(), 0);   // no item at all
        popUp.addItem(QStringLiteral("first"));   // untagged: its position
        popUp.addItem(QStringLiteral("second"));
        popUp.selectItemAtIndex(1);
        QCOMPARE(popUp.selectedTag(), 1);
        // With two items, 9 is out of range: it clears the selection instead of leaving the second
        // item selected.
        popUp.selectItemAtIndex(9);
        QCOMPARE(popUp.indexOfSelectedItem(), -1);
        QCOMPARE(popUp.selectedTag(), 0);   // no selection reads 0

        // No item has the tag 42, so it becomes the kept code that the key press below must
        // displace.
        popUp.selectItemWithTag(42);
        int chosen = -1;
        connect(&popUp, &PopUpButton::itemChosen, this, [&](int tag) { chosen = tag; });
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        QTest::keyClick(&popUp, Qt::Key_Down);   // the user picks an item: the kept code goes
        // The items are untagged, so tag and position must agree. A kept 42 still in force would
        // break the equality.
        QCOMPARE(popUp.selectedTag(), popUp.indexOfSelectedItem());
        QCOMPARE(chosen, popUp.selectedTag());
    }

    void radioGroupTags()
    {
        RadioGroup group;
        // The first pair is written out because it fixes the element type; the bare braces after
        // it are converted to that type.
        for (auto [title, tag] : {std::pair{"OC", 0}, {"SCR", 1}, {"mCCR", 2}, {"eCCR", 3}, {"hCCR", 4}})
            group.addCell(QLatin1String(title), tag);
        // 0 is also the tag of the first cell, so this checks the reading and not which cell is
        // on.
        QCOMPARE(group.selectedTag(), 0);
        QVERIFY(group.selectCellWithTag(3));
        QCOMPARE(group.indexOfSelectedCell(), 3);
        // The call reports failure, yet the code is not lost: no cell is on and the tag still
        // reads 9.
        QVERIFY(!group.selectCellWithTag(9));
        QCOMPARE(group.indexOfSelectedCell(), -1);
        QCOMPARE(group.selectedTag(), 9);
        int chosen = -1;
        connect(&group, &RadioGroup::cellChosen, this, [&](int tag) { chosen = tag; });
        group.cellAt(1)->click();
        QCOMPARE(chosen, 1);
        QCOMPARE(group.selectedTag(), 1);
    }

    // As a window file makes it: radio buttons placed in the group, each with its code in "tag".
    void radioGroupAdoptsTheWindowFilesCells()
    {
        QWidget window;
        // The window owns the group, and the group owns its cells, so nothing here is deleted by
        // hand.
        auto *group = new RadioGroup(&window);
        auto *layout = new QHBoxLayout(group);
        for (auto [title, tag] : {std::pair{"bar", 1}, {"psi", 3}}) {
            auto *cell = new QRadioButton(QLatin1String(title), group);
            cell->setProperty("tag", tag);
            layout->addWidget(cell);
        }
        // Checked on the button itself, behind the group's back: the group must take its selection
        // from the state of the buttons.
        group->findChildren<QRadioButton *>().constFirst()->setChecked(true);
        // addCell was never called; the cells are found among the group's children. The layout put
        // there beforehand must also stay in place.
        QCOMPARE(group->cellCount(), 2);
        QCOMPARE(group->layout(), layout);
        QCOMPARE(group->selectedTag(), 1);
        QVERIFY(!group->selectCellWithTag(7));
        // Auto-exclusive radio buttons refuse to have the checked one switched off by a plain
        // setChecked(false), so reaching "none selected" is worth its own check.
        QCOMPARE(group->indexOfSelectedCell(), -1);
        QCOMPARE(group->keptTag(), std::optional<int>(7));
        QCOMPARE(group->selectedTag(), 7);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int chosen = -1;
        connect(group, &RadioGroup::cellChosen, this, [&](int tag) { chosen = tag; });
        QTest::mouseClick(group->cellAt(1), Qt::LeftButton);
        QCOMPARE(chosen, 3);
        QCOMPARE(group->selectedTag(), 3);
        QCOMPARE(group->keptTag(), std::nullopt);
        QVERIFY(group->selectCellWithTag(1));
        // Selecting by code must keep the cells exclusive: "psi", just clicked, goes off when
        // "bar" comes on.
        QVERIFY(!group->cellAt(1)->isChecked());
    }

    void switchStates()
    {
        Switch s(QStringLiteral("Night"));
        QCOMPARE(s.state(), 0);
        // Any non-zero state is expected to read back as 1, so 5 does not survive as 5.
        s.setState(5);
        QCOMPARE(s.state(), 1);
        s.setState(0);
        QCOMPARE(s.state(), 0);
    }

    void comboBoxNeverGrowsItsListByItself()
    {
        // Captured by reference in the providers and the handler, so it is declared before the
        // form and outlives the boxes the form owns.
        QStringList shared{QStringLiteral("Marseille"), QStringLiteral("Nice")};
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *place = new ComboBox(&form);
        auto *other = new ComboBox(&form);
        auto *next = new QLineEdit(&form);
        for (ComboBox *c : {place, other}) {
            layout->addWidget(c);
            c->setItemsProvider([&shared] { return shared; });
        }
        layout->addWidget(next);
        int handled = 0;
        place->setEndEditingHandler([&](ComboBox *c) {
            ++handled;
            // Text already in the list needs no offer. The count above is raised first, so it
            // covers these endings too.
            if (shared.contains(c->stringValue()))
                return;
            // The owner's offer: a real modal alert, which takes the focus from the field.
            QTimer::singleShot(0, [] {
                // Queued before the alert opens and run by the alert's own event loop. Without it
                // the modal box would wait for a user and the test would hang.
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->buttons().constFirst()->click();
            });
            if (Alert::confirm(QStringLiteral("Add item to ComboBox"), {QStringLiteral("Yes"), QStringLiteral("No")}))
                shared.append(c->stringValue());
            shared.sort();
            // Changing the shared list does not by itself refresh a box; both are told to read it
            // again, and the text just typed must survive that.
            c->reloadData();
            other->reloadData();
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        place->setFocus();
        QTest::keyClicks(place->lineEdit(), QStringLiteral("Antibes"));
        QTest::keyClick(place->lineEdit(), Qt::Key_Return);
        // The alert took the focus while the handler was running. That loss of focus must not
        // count as a second end of editing.
        QCOMPARE(handled, 1);
        QCOMPARE(place->stringValue(), QStringLiteral("Antibes"));
        QCOMPARE(place->items(), (QStringList{"Antibes", "Marseille", "Nice"}));
        QCOMPARE(other->items(), place->items());   // one shared list, seen by every box

        next->setFocus();   // editing ended with Return: leaving the field reports nothing more
        QCOMPARE(handled, 1);
        QApplication::setActiveWindow(&form);   // the alert had the focus
        place->setFocus();
        // The added letter gives text that is not in the list, so leaving the field goes through
        // the alert and its queued click again.
        QTest::keyClicks(place->lineEdit(), QStringLiteral("s"));
        next->setFocus();   // typed again, then left: ends once more
        QCOMPARE(handled, 2);

        // Without an owner's decision nothing is added, whatever is typed.
        other->setFocus();
        other->lineEdit()->clear();
        // Taken after the second alert, so whatever that one added is already included.
        const QStringList before = other->items();
        QTest::keyClicks(other->lineEdit(), QStringLiteral("Ma"));
        // A stock editable QComboBox completes "Ma" inline and inserts typed text on Return;
        // neither may happen here.
        QTest::keyClick(other->lineEdit(), Qt::Key_Return);
        QCOMPARE(other->stringValue(), QStringLiteral("Ma"));   // no completion to "Marseille"
        QCOMPARE(other->items(), before);
    }

    void comboBoxReadsItsListAgainWhenItOpens()
    {
        QStringList shared{QStringLiteral("Nice")};
        ComboBox box;
        box.setItemsProvider([&shared] { return shared; });
        box.setStringValue(QStringLiteral("typed"));
        // No reloadData follows: opening the popup alone has to fetch the new list, without
        // replacing the typed text, which is not in it.
        shared = {QStringLiteral("Antibes"), QStringLiteral("Nice")};   // changed by a list editor meanwhile
        box.show();
        box.showPopup();
        QCOMPARE(box.items(), shared);
        QCOMPARE(box.stringValue(), QStringLiteral("typed"));
        box.hidePopup();
    }

    void levelIndicator_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("color");
        // 0..200 bar, warning 50, critical 20: low is bad.
        QTest::newRow("full") << 200.0 << 1.0 << QColor(40, 205, 65);
        // Exactly on the threshold counts as warning already; 50 of 200 fills a quarter.
        QTest::newRow("warning") << 50.0 << 0.25 << QColor(255, 204, 0);
        QTest::newRow("critical") << 10.0 << 0.05 << QColor(255, 59, 48);
        QTest::newRow("past the maximum is full") << 500.0 << 1.0 << QColor(40, 205, 65);
        QTest::newRow("below the minimum is empty") << -5.0 << 0.0 << QColor(255, 59, 48);
    }
    void levelIndicator()
    {
        QFETCH(double, value);
        QFETCH(double, fraction);
        QFETCH(QColor, color);
        LevelIndicator level;
        level.setMaxValue(200);
        level.setWarningValue(50);
        level.setCriticalValue(20);
        level.setDoubleValue(value);
        QCOMPARE(level.fillFraction(), fraction);
        QCOMPARE(level.fillColor(), color);
        // Only the drawing is limited to the range. A value of 500 fills the bar to 1.0 but still
        // reads back as 500.
        QCOMPARE(level.doubleValue(), value);
    }

    void levelIndicatorOddValues()
    {
        LevelIndicator level;
        // NaN compares false with everything, so ordinary clamping lets it through, and converting
        // it to int is undefined in C++. It must read as empty and 0.
        level.setDoubleValue(std::nan(""));
        QCOMPARE(level.fillFraction(), 0.0);
        QCOMPARE(level.intValue(), 0);
        // Far beyond int: the reading stops at the largest int instead of overflowing.
        level.setDoubleValue(1e300);
        QCOMPARE(level.intValue(), std::numeric_limits<int>::max());
        // A range of no width would mean dividing by zero; the bar is expected to be empty,
        // although the value is still 1e300.
        level.setMaxValue(0);   // empty range
        QCOMPARE(level.fillFraction(), 0.0);
    }

    void levelIndicatorDrawsItsTickMarks_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("drawn");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("twenty, ends included") << 20 << 20;
        // With 100000 marks on 191 pixels, neighbours touch and the row becomes one unbroken run.
        QTest::newRow("more than the pixels: a band") << 100000 << 1;
    }
    void levelIndicatorDrawsItsTickMarks()
    {
        QFETCH(int, marks);
        QFETCH(int, drawn);
        LevelIndicator level;
        QPalette palette = level.palette();
        // The marks take the text colour. Pure red differs from the bar's own colours, including
        // its critical red, so only marks are counted.
        palette.setColor(QPalette::WindowText, Qt::red);
        level.setPalette(palette);
        // Twenty marks leave 19 gaps, and the first and last pixel are 190 apart: exactly 10
        // pixels a gap, with no rounding.
        level.resize(191, level.sizeHint().height());
        level.setMaxValue(200);
        level.setDoubleValue(50);
        level.setNumberOfTickMarks(marks);
        const QImage image = level.grab().toImage();
        // Runs of mark-coloured pixels along the bottom row.
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool mark = image.pixelColor(x, image.height() - 1) == QColor(Qt::red);
            // Adds one only where a run starts. Pixels red, red, plain, red give 2.
            runs += mark && !inside;
            inside = mark;
        }
        QCOMPARE(runs, drawn);
        if (marks == 20) {
            QCOMPARE(image.pixelColor(0, image.height() - 1), QColor(Qt::red));
            QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::red));
        }
    }

    void datePickerOverInstants()
    {
        DatePicker date(DatePicker::Elements::Date);
        QVERIFY(date.isBlank());
        QVERIFY(!date.dateValue().isValid());
        QCOMPARE(date.text(), QStringLiteral("--/--/----"));

        // 23:30 UTC on 31 December is already 1 January in Paris.
        const QDateTime instant(QDate(2023, 12, 31), QTime(23, 30), Qt::UTC);
        // The expected texts need a local time zone that follows Paris: one hour ahead of UTC in
        // winter, two in summer, hence 08:05 reading 10:05 in July.
        date.setDateValue(instant);
        QCOMPARE(date.text(), QStringLiteral("01/01/2024"));
        // The picker shows just the day, but the 23:30 must come back too. QDateTime equality
        // compares instants, so the UTC form is checked separately.
        QCOMPARE(date.dateValue(), instant);
        QCOMPARE(date.dateValue().timeSpec(), Qt::UTC);

        DatePicker time(DatePicker::Elements::Time);
        QCOMPARE(time.text(), QStringLiteral("--:--"));
        time.setDateValue(QDateTime(QDate(2024, 7, 14), QTime(8, 5), Qt::UTC));
        QCOMPARE(time.text(), QStringLiteral("10:05"));
        time.setBlank();
        QVERIFY(!time.dateValue().isValid());
        // Midnight is a time like any other, not the blank state.
        const QDateTime midnight(QDate(2024, 7, 14), QTime(0, 0), Qt::LocalTime);
        time.setDateValue(midnight);
        QVERIFY(!time.isBlank());
        QCOMPARE(time.text(), QStringLiteral("00:00"));
        QCOMPARE(time.dateValue(), midnight.toUTC());
        time.setBlank();
        QCOMPARE(time.text(), QStringLiteral("--:--"));
    }

    // A click on a section and digits typed replace that section, as after Tab; a blank picker takes a
    // value from the first digit. A stock date-time field only moves its cursor and refuses the digits.
    void datePickerTypingAfterAClick_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<QDateTime>("shown");   // invalid: blank
        QTest::addColumn<int>("clickedCharacter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QDateTime midnight(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime);
        const QDateTime day(QDate(2026, 12, 19), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("time: hours clicked, the minutes follow") << true << midnight << 0 << "0930" << "09:30";
        QTest::newRow("time: right of the hours' first digit") << true << midnight << 1 << "0930" << "09:30";
        // In "00:00" the character at index 4 belongs to the minutes, so the hours stay 00.
        QTest::newRow("time: minutes clicked") << true << midnight << 4 << "45" << "00:45";
        QTest::newRow("date: day clicked") << false << day << 1 << "05" << "05/12/2026";
        QTest::newRow("date: year clicked") << false << day << 7 << "2024" << "19/12/2024";
        QTest::newRow("date: the whole date typed on") << false << day << 0 << "05062024" << "05/06/2024";
        QTest::newRow("blank time") << true << QDateTime() << 1 << "0930" << "09:30";
        // A time alone stands at its day's midnight while blank: typing midnight must still give it a value.
        QTest::newRow("blank time, midnight typed") << true << QDateTime() << 1 << "0000" << "00:00";
        // Index 3 of "--/--/----" lies in the month, yet the digits go to the day: a blank picker
        // starts at its first section. Month and year come from the fixed clock.
        QTest::newRow("blank date: today, then the day typed") << false << QDateTime() << 3 << "05" << "05/12/2026";
    }
    void datePickerTypingAfterAClick()
    {
        QFETCH(bool, time);
        QFETCH(QDateTime, shown);
        QFETCH(int, clickedCharacter);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Set before any typing, since a blank date picker starts from today; otherwise the
        // expected date would change with the day of the run.
        Clock::setFixedNow(QDateTime(QDate(2026, 12, 19), QTime(14, 0), Qt::LocalTime));
        DatePicker picker(time ? DatePicker::Elements::Time : DatePicker::Elements::Date);
        picker.setDateValue(shown);
        picker.resize(200, picker.sizeHint().height());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto *line = picker.findChild<QLineEdit *>();
        // The width of the text before the character, plus 3 pixels to land inside it and not on
        // its edge.
        const int x = line->fontMetrics().horizontalAdvance(line->text().left(clickedCharacter)) + 3;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QTest::keyClicks(&picker, typed);
        // Done before the comparisons, because a failing QCOMPARE returns at once and would skip
        // it, leaving later tests with this date.
        Clock::setFixedNow(QDateTime());
        QCOMPARE(picker.text(), expected);
        QVERIFY(!picker.isBlank());
        // The picker hands out UTC, while the expected text is local. This checks the value
        // itself, not just what is displayed.
        const QDateTime value = picker.dateValue().toLocalTime();
        QCOMPARE(time ? value.time().toString("HH:mm") : value.date().toString("dd/MM/yyyy"), expected);
    }

    void tickSliderStopsOnMarks()
    {
        TickSlider slider;
        slider.setRange(0, 10);
        slider.setNumberOfTickMarks(6);   // 0, 2, 4, 6, 8, 10
        // Six marks make five gaps: 10 / 5 = 2.
        QCOMPARE(slider.tickInterval(), 2);
        slider.setIntValue(5);
        QCOMPARE(slider.intValue(), 5);
        // Switching the rule on moves the present value at once. 5 is midway between 4 and 6 and
        // goes up, as 3 and 1 do below.
        slider.setAllowsTickMarkValuesOnly(true);
        QCOMPARE(slider.intValue(), 6);
        slider.setIntValue(3);
        QCOMPARE(slider.intValue(), 4);
        slider.setIntValue(1);
        QCOMPARE(slider.intValue(), 2);
    }

    void colorWellChoice()
    {
        ColorWell well;
        well.setColor(Qt::blue);
        QList<QColor> chosen;
        connect(&well, &ColorWell::colorChosen, this, [&](const QColor &c) { chosen.append(c); });
        // Answers in place of the colour panel, so click() opens no dialog that would wait for a
        // user.
        ColorWell::setPanelAnswerForTesting([](const QColor &) { return std::optional<QColor>(QColor(250, 119, 95)); });
        well.click();
        // An empty answer stands for a cancelled panel: no signal, and the colour chosen before
        // stays.
        ColorWell::setPanelAnswerForTesting([](const QColor &) { return std::optional<QColor>(); });
        well.click();
        // The answer is static, shared by all wells, so it is taken away again after use.
        ColorWell::setPanelAnswerForTesting({});
        QCOMPARE(chosen, QList<QColor>{QColor(250, 119, 95)});
        QCOMPARE(well.color(), QColor(250, 119, 95));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class lives in a source file.
QTEST_MAIN(TestFormControls)
#include "tst_FormControls.moc"
