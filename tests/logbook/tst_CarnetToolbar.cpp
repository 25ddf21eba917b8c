/*
 * Opens a logbook with a chosen number of dives and drives the toolbars of its list and edit
 * windows by triggering items and reading their state. openLogbook() passes numbered dives through
 * the archive format, and enabledItems() forces a validation before it reads a toolbar. Enabling
 * is checked against the number of dives, while the add and delete items are checked against the
 * record list they change. Each test makes its own FreshDefaults and Carnet, in that order, so no
 * dives carry over to the next test.
 */
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/PlongeeArchive.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "platform/Toolbar.h"

#include <QtTest>

#include <memory>

class TestCarnetToolbar : public QObject {
    Q_OBJECT
private slots:
    void enabling_data();
    void enabling();
    void defaultAndAllowedSets();
    void addItemsAddThroughTheSameOperation();
    void findItemKeepsItsSize();
};

namespace {

// Dives are numbered from 1 and loaded as archive data, the way a saved document is. With zero
// dives the load is skipped, which leaves the logbook as its constructor made it. The windows are
// shown last, once the data is in place.
std::unique_ptr<Carnet> openLogbook(int dives)
{
    auto c = std::make_unique<Carnet>();
    QList<Plongee> list;
    for (int i = 0; i < dives; ++i) {
        Plongee d;
        d.noPlongee = i + 1;
        list.append(d);
    }
    if (dives > 0)
        c->loadDataRepresentation(PlongeeArchive::archive(list), Carnet::typeName());
    c->showWindows();
    return c;
}

// Validates first, since the enabled flags may date from before the last change to the logbook.
// Standard items are left out, and the rest keep toolbar order, so comparing the result with a
// list checks order too.
QStringList enabledItems(Toolbar *toolbar)
{
    toolbar->validateVisibleItems();
    QStringList on;
    for (ToolbarItem *item : toolbar->items())
        if (!Toolbar::isStandardItemIdentifier(item->itemIdentifier()) && item->isEnabled())
            on.append(item->itemIdentifier());
    return on;
}

} // namespace

void TestCarnetToolbar::enabling_data()
{
    QTest::addColumn<int>("dives");
    QTest::addColumn<bool>("deselect");
    QTest::addColumn<QStringList>("listEnabled");
    QTest::addColumn<QStringList>("editEnabled");
    const QStringList always = {"addDive", "importUDCF", "importUDDF", "rechercher"};
    const QStringList all = {"addDive", "deleteDive", "profil", "profilData", "importUDCF",
                             "importUDDF", "synthese", "statistics", "rechercher"};
    QTest::newRow("empty logbook") << 0 << false << always
                                   << QStringList{"addDiveToList", "blankFields", "importUDCF", "importUDDF"};
    QTest::newRow("one dive") << 1 << false << all
                              << QStringList{"addDiveToList", "blankFields", "profil", "profilData", "importUDCF",
                                             "importUDDF"};
    // The rule looks at the logbook, not at the selection.
    QTest::newRow("dives, none selected") << 3 << true << all
                                          << QStringList{"addDiveToList", "blankFields", "profil", "profilData",
                                                         "importUDCF", "importUDDF"};
}

void TestCarnetToolbar::enabling()
{
    QFETCH(int, dives);
    QFETCH(bool, deselect);
    QFETCH(QStringList, listEnabled);
    QFETCH(QStringList, editEnabled);
    FreshDefaults fresh;
    auto c = openLogbook(dives);
    // The one row that sets this has three dives, so the index passed is 2.
    if (deselect)
        c->form().selectLastDive(dives - 1, false);
    QCOMPARE(enabledItems(c->listToolbar()), listEnabled);
    QCOMPARE(enabledItems(c->editToolbar()), editEnabled);
}

void TestCarnetToolbar::defaultAndAllowedSets()
{
    FreshDefaults fresh;
    auto c = openLogbook(0);
    QCOMPARE(c->listToolbar()->identifier(), QStringLiteral("tableViewToolbar"));
    QCOMPARE(c->editToolbar()->identifier(), QStringLiteral("editWindowToolbar"));
    ToolbarDelegate *delegate = c->listToolbar()->delegate();
    QVERIFY(delegate);
    // The list toolbar's delegate is asked about the edit toolbar as well below. The toolbar
    // passed as argument decides which set comes back.
    const QStringList listDefault = delegate->toolbarDefaultItemIdentifiers(c->listToolbar());
    QCOMPARE(listDefault.first(), QStringLiteral("addDive"));
    QCOMPARE(listDefault.last(), QStringLiteral("rechercher"));
    // Compares whole lists, so a moved item fails as surely as a lost one.
    QCOMPARE(c->listToolbar()->itemIdentifiers(), listDefault);
    // The edit toolbar's default set holds the two imports that its palette does not offer.
    const QStringList editAllowed = delegate->toolbarAllowedItemIdentifiers(c->editToolbar());
    const QStringList editDefault = delegate->toolbarDefaultItemIdentifiers(c->editToolbar());
    QVERIFY(editDefault.contains(QStringLiteral("importUDCF")));
    QVERIFY(!editAllowed.contains(QStringLiteral("importUDCF")));
    // An identifier that the delegate doesn't know gives null, not an empty item.
    QVERIFY(!delegate->toolbarItemForIdentifier(c->listToolbar(), QStringLiteral("nothing"), true));
    QVERIFY(c->listToolbar()->allowsUserCustomization());
    QVERIFY(c->listToolbar()->autosavesConfiguration());
}

void TestCarnetToolbar::addItemsAddThroughTheSameOperation()
{
    FreshDefaults fresh;
    auto c = openLogbook(0);
    ToolbarItem *add = c->listToolbar()->itemWithIdentifier(QStringLiteral("addDive"));
    QVERIFY(add);
    QVERIFY(!add->image().isNull());
    add->trigger();
    QCOMPARE(c->carnet().size(), 1);
    // deleteDive is disabled in an empty logbook. The helper validates again, so the first added
    // dive is enough to enable it.
    QVERIFY(enabledItems(c->listToolbar()).contains(QStringLiteral("deleteDive")));
    c->editToolbar()->itemWithIdentifier(QStringLiteral("addDiveToList"))->trigger();
    QCOMPARE(c->carnet().size(), 2);
    // The item in the other toolbar adds to the same list and continues the numbering: the second
    // dive gets number 2.
    QCOMPARE(c->carnet().last().noPlongee, 2);

    // The deletion asks for confirmation and finishes within trigger(), so the answer has to be
    // queued beforehand. Answer 0 lets it go ahead, and the count drops from 2 to 1.
    Alert::enqueueAnswer(0);
    c->listToolbar()->itemWithIdentifier(QStringLiteral("deleteDive"))->trigger();
    QCOMPARE(c->carnet().size(), 1);
}

void TestCarnetToolbar::findItemKeepsItsSize()
{
    FreshDefaults fresh;
    auto c = openLogbook(1);
    ToolbarItem *find = c->listToolbar()->itemWithIdentifier(QStringLiteral("rechercher"));
    QVERIFY(find && find->view());
    // Equal limits leave the toolbar no room to stretch or shrink the item's view.
    QCOMPARE(find->minSize(), find->maxSize());
    QCOMPARE(find->label(), QStringLiteral("Find"));
    QVERIFY(find->toolTip().isEmpty());
}

QTEST_MAIN(TestCarnetToolbar)
#include "tst_CarnetToolbar.moc"
