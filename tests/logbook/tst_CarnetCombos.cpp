#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "settings/ReferenceLists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<Carnet> openLogbook()
{
    auto c = std::make_unique<Carnet>();
    c->showWindows();
    c->form().openEditWindow();
    return c;
}

QComboBox *combo(Carnet &c, const char *outlet) { return qobject_cast<QComboBox *>(c.form().formControl(QLatin1String(outlet))); }

void typeAndLeave(QComboBox *box, const QString &text)
{
    box->setEditText(text);
    emit box->lineEdit()->editingFinished();
}

} // namespace

class TestCarnetCombos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Alert::clearAnswers();
        Alert::clearHistory();
        ReferenceLists::tableauDesLieux().setEntries({QStringLiteral("niolon"), QStringLiteral("Zembra")});
        ReferenceLists::sacDePlongee().setEntries({});
    }
    void offer_data();
    void offer();
    void acceptedValueIsSortedStoredAndSharedAtOnce();
    void equipmentGoesToTheDiveBag();
    void pickLists();
    void closedWindowOffersNothing();
    void theFieldTabbedIntoAsksNothingWhileTheAlertIsUp();
    void listReplacedKeepsTheTypedText();
    void aGrowingListChangesNoOtherField();
    void listChangesKeepTheShownText_data();
    void listChangesKeepTheShownText();
};

void TestCarnetCombos::offer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("entries");
    const QStringList before = {QStringLiteral("Zembra"), QStringLiteral("niolon")};   // sorted, stored
    QTest::newRow("only spaces") << "   " << 0 << false << QStringList{"niolon", "Zembra"};
    QTest::newRow("already listed") << "niolon" << 0 << false << QStringList{"niolon", "Zembra"};
    QTest::newRow("trailing space: offered as typed") << "niolon " << 0 << true
                                                      << QStringList{"Zembra", "niolon", "niolon "};
    QTest::newRow("other letter case") << "Niolon" << 0 << true << QStringList{"Niolon", "Zembra", "niolon"};
    QTest::newRow("tab is not trimmed") << "\t" << 0 << true << QStringList{"\t", "Zembra", "niolon"};
    QTest::newRow("refused: sorted and stored all the same") << "Cassis" << 1 << true << before;
}

void TestCarnetCombos::offer()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, offered);
    QFETCH(QStringList, entries);
    FreshDefaults fresh;
    auto c = openLogbook();
    QComboBox *lieu = combo(*c, "lieuField");
    QVERIFY(lieu);
    Alert::enqueueAnswer(answer);
    typeAndLeave(lieu, typed);
    QCOMPARE(Alert::history().size(), offered ? 1 : 0);
    QCOMPARE(ReferenceLists::tableauDesLieux().entries(), entries);
    QCOMPARE(Defaults::standard().hasValue(QStringLiteral("lieux")), offered);
    if (offered) {
        QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("lieux")), entries);
        QCOMPARE(Alert::history().first().buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        QVERIFY(Alert::history().first().message.contains(typed));
    }
    // The form keeps what was typed; the record changes only when the dive is saved.
    QCOMPARE(lieu->currentText(), typed);
}

void TestCarnetCombos::acceptedValueIsSortedStoredAndSharedAtOnce()
{
    FreshDefaults fresh;
    auto first = openLogbook();
    auto second = openLogbook();
    Alert::enqueueAnswer(0);
    typeAndLeave(combo(*first, "lieuField"), QStringLiteral("Marseille"));
    const QStringList sorted = {QStringLiteral("Marseille"), QStringLiteral("Zembra"), QStringLiteral("niolon")};
    QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("lieux")), sorted);
    QComboBox *other = combo(*second, "lieuField");
    QCOMPARE(second->form().combos().numberOfItemsInComboBox(other), 3);
    QCOMPARE(other->count(), 3);
    QCOMPARE(second->form().combos().comboBoxObjectValueForItemAtIndex(other, 0), QStringLiteral("Marseille"));
    QCOMPARE(other->itemText(0), QStringLiteral("Marseille"));
    // Only one alert, although the alert itself ends the field's editing again.
    QCOMPARE(Alert::history().size(), 1);
}

void TestCarnetCombos::equipmentGoesToTheDiveBag()
{
    FreshDefaults fresh;
    auto c = openLogbook();
    c->form().goView(6);
    QVERIFY(combo(*c, "equip_7Field")->isVisible());
    Alert::enqueueAnswer(0);
    typeAndLeave(combo(*c, "equip_7Field"), QStringLiteral("Lampe"));
    QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("sac de plongee")), QStringList{"Lampe"});
    QCOMPARE(combo(*c, "equip_12Field")->count(), 1);
    QCOMPARE(ReferenceLists::tableauDesLieux().count(), 2);
}

void TestCarnetCombos::pickLists()
{
    FreshDefaults fresh;
    auto c = openLogbook();
    QCOMPARE(c->form().combos().numberOfItemsInComboBox(combo(*c, "volumeBloc_2Field")), 16);
    QCOMPARE(c->form().combos().numberOfItemsInComboBox(combo(*c, "pressionBlocField")), 5);
    QCOMPARE(combo(*c, "decoAlgoTypeField")->count(), 11);
    QCOMPARE(c->form().combos().comboBoxObjectValueForItemAtIndex(combo(*c, "pressionBlocField"), 3), QStringLiteral("232"));
    QCOMPARE(c->form().combos().numberOfItemsInComboBox(combo(*c, "gazPopUp")), 0);
    QCOMPARE(c->form().combos().comboBoxObjectValueForItemAtIndex(combo(*c, "pressionBlocField"), 5), QString());
    // Leaving a pick list offers nothing.
    typeAndLeave(combo(*c, "volumeBlocField"), QStringLiteral("13"));
    QCOMPARE(Alert::history().size(), 0);
}

void TestCarnetCombos::closedWindowOffersNothing()
{
    FreshDefaults fresh;
    auto c = openLogbook();
    QComboBox *lieu = combo(*c, "lieuField");
    lieu->setEditText(QStringLiteral("Cassis"));
    c->editWindowWidget()->close();
    emit lieu->lineEdit()->editingFinished();
    QCOMPARE(Alert::history().size(), 0);
    QCOMPARE(lieu->currentText(), QStringLiteral("Cassis"));
}

void TestCarnetCombos::theFieldTabbedIntoAsksNothingWhileTheAlertIsUp()
{
    FreshDefaults fresh;
    auto c = openLogbook();
    DiveForm loaded = c->form().formState();
    loaded.siteField = QStringLiteral("Sormiou");   // a loaded site that the list lacks
    c->form().setFormState(loaded);
    QVERIFY(QTest::qWaitForWindowActive(c->editWindowWidget()));
    QComboBox *lieu = combo(*c, "lieuField");
    QComboBox *site = combo(*c, "siteField");
    lieu->setFocus();
    QTRY_VERIFY(lieu->hasFocus());
    QTest::keyClicks(lieu->lineEdit(), QStringLiteral("Cassis"));

    // Real modal alerts, each answered No: the first takes the focus from the site field the diver moved to.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->buttons().at(1)->click();
    });
    answer.start(10);
    site->setFocus();
    QTRY_VERIFY(Alert::history().size() >= 1);
    // A second offer would open inside the first one's event loop, as the alert takes the focus: when no alert
    // is left on show, every offer has been made.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    answer.stop();
    QCOMPARE(Alert::history().size(), 1);
    QVERIFY(Alert::history().first().message.contains(QStringLiteral("Cassis")));
    QCOMPARE(site->currentText(), QStringLiteral("Sormiou"));
}

void TestCarnetCombos::listReplacedKeepsTheTypedText()
{
    FreshDefaults fresh;
    auto c = openLogbook();
    QComboBox *lieu = combo(*c, "lieuField");
    lieu->setEditText(QStringLiteral("Cassis"));
    ReferenceLists::tableauDesLieux().setEntries({QStringLiteral("Agay"), QStringLiteral("Brest")});
    QCOMPARE(lieu->currentText(), QStringLiteral("Cassis"));
    QCOMPARE(lieu->count(), 2);
}

void TestCarnetCombos::aGrowingListChangesNoOtherField()
{
    FreshDefaults fresh;
    auto first = openLogbook();
    auto second = openLogbook();
    second->form().addDive();
    second->form().goView(6);
    first->form().goView(6);
    combo(*second, "equip_3Field")->setEditText(QStringLiteral("Mask"));

    // The dive bag is empty, as for every new diver: its first entry must land in no other slot.
    Alert::enqueueAnswer(0);
    typeAndLeave(combo(*first, "equip_1Field"), QStringLiteral("Regulator"));
    QCOMPARE(ReferenceLists::sacDePlongee().entries(), QStringList{"Regulator"});
    for (Carnet *c : {first.get(), second.get()})
        for (int n = 2; n <= 12; ++n)
            QCOMPARE(combo(*c, QStringLiteral("equip_%1Field").arg(n).toLatin1())->currentText(),
                     c == second.get() && n == 3 ? QStringLiteral("Mask") : QString());
    QCOMPARE(combo(*first, "equip_1Field")->currentText(), QStringLiteral("Regulator"));

    second->form().closeEditWindow();
    const Plongee &stored = second->carnet().at(0);
    QCOMPARE(stored.equip_1, QString());
    QCOMPARE(stored.equip_3, QStringLiteral("Mask"));
    QCOMPARE(stored.equip_12, QString());
}

void TestCarnetCombos::listChangesKeepTheShownText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("chosen");   // the entry chosen from the list, -1 for typed text
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("change");
    QTest::newRow("first entry of an empty list") << QStringList{} << -1 << "Cassis" << "append";
    QTest::newRow("first entry, empty field") << QStringList{} << -1 << "" << "append";
    QTest::newRow("chosen entry removed") << QStringList{"Agay", "Cassis", "Nice"} << 1 << "Cassis" << "remove 1";
    QTest::newRow("entry before the chosen removed") << QStringList{"Agay", "Cassis"} << 1 << "Cassis" << "remove 0";
    QTest::newRow("chosen entry sorted away") << QStringList{"b", "a"} << 0 << "b" << "sort";
}

void TestCarnetCombos::listChangesKeepTheShownText()
{
    QFETCH(QStringList, entries);
    QFETCH(int, chosen);
    QFETCH(QString, shown);
    QFETCH(QString, change);
    FreshDefaults fresh;
    ReferenceList &places = ReferenceLists::tableauDesLieux();
    places.setEntries(entries);
    auto c = openLogbook();
    QComboBox *lieu = combo(*c, "lieuField");
    if (chosen >= 0)
        lieu->setCurrentIndex(chosen);
    else
        lieu->setEditText(shown);
    QCOMPARE(lieu->currentText(), shown);
    if (change == u"append")
        places.append(QStringLiteral("Nice"));
    else if (change == u"sort")
        places.sortEntries();
    else
        places.removeEntries({change.section(u' ', 1).toInt()});
    QCOMPARE(lieu->currentText(), shown);
    QCOMPARE(c->form().formState().lieuField, shown);
}

QTEST_MAIN(TestCarnetCombos)
#include "tst_CarnetCombos.moc"
