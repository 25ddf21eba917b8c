// Toolbars built by their owner: default set, enabling rule, customization, and the arrangement
// kept under the identifier for every later window of that toolbar.
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/Strings.h"
#include "platform/Toolbar.h"
#include "platform/ToolbarCustomizationDialog.h"
#include "platform/support/NoteDocument.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// An owner whose default set holds an item its allowed set lacks, and one item showing a view.
class SearchOwner : public ToolbarDelegate {
public:
    // Belongs to its parent window; the owner only points to it, and it has to be set before the
    // toolbar asks for "find".
    QLineEdit *search = nullptr;
    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *, const QString &id, bool) override
    {
        auto item = std::make_unique<ToolbarItem>(id);
        if (id == QLatin1String("find")) {
            item->setLabel(QStringLiteral("Find"));
            item->setView(search);
        } else if (id == QLatin1String("import") || id == QLatin1String("add")) {
            item->setLabel(id);
        } else {
            // Null means the owner does not know the identifier. The flexible space in the default
            // set ends up here too, so the toolbar has to supply that one itself.
            return nullptr;
        }
        return item;
    }
    QStringList toolbarAllowedItemIdentifiers(Toolbar *) override
    {
        // "import" is left out here but listed in the default set below.
        return {QStringLiteral("add"), QStringLiteral("find"), Toolbar::separatorItemIdentifier()};
    }
    QStringList toolbarDefaultItemIdentifiers(Toolbar *) override
    {
        return {QStringLiteral("add"), QStringLiteral("import"), Toolbar::flexibleSpaceItemIdentifier(),
                QStringLiteral("find")};
    }
};

// Runs a real event loop for 20 ms so that it reaches the point of waiting for events; a plain
// processEvents() would return without waiting.
void idle()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// Reads the identifiers off the actions in the real QToolBar, so a test can tell what is displayed
// from what the Toolbar object reports.
QStringList visibleIds(const Toolbar &toolbar)
{
    QStringList ids;
    for (QAction *a : toolbar.toolBar()->actions())
        ids.append(a->objectName());
    return ids;
}
} // namespace

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { NoteDocument::registerType(); }
    void init() { Defaults::resetForTesting(); }
    void cleanup()
    {
        for (Document *d : DocumentController::shared()->documents()) {
            // Tests here add notes and open several documents, so each one has its changes cleared
            // before it is closed.
            d->updateChangeCount(Document::ChangeKind::Cleared);
            d->close();
        }
        // Runs pending deleteLater() calls now, so windows of one test are gone before the next
        // begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void validationFollowsTheDocument()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        Toolbar *toolbar = doc->toolbar();
        // With no stored arrangement, the toolbar shows the owner's default set.
        QCOMPARE(toolbar->itemIdentifiers(), doc->toolbarDefaultItemIdentifiers(toolbar));
        ToolbarItem *remove = toolbar->itemWithIdentifier(QStringLiteral("deleteNote"));
        ToolbarItem *add = toolbar->itemWithIdentifier(QStringLiteral("addNote"));
        // A new document has no note to delete. Both the item and its action are checked, since
        // the button follows the action.
        QVERIFY(!remove->isEnabled());
        QVERIFY(!remove->qAction()->isEnabled());
        QVERIFY(add->isEnabled());

        // Triggered through the action, the way a click on the button would do it.
        add->qAction()->trigger();
        QCOMPARE(doc->notes().size(), 1);
        idle();   // the refresh ends and the application waits: validation runs by itself
        QVERIFY(remove->isEnabled());
        remove->qAction()->trigger();
        QVERIFY(doc->notes().isEmpty());
        // Validation can also be asked for directly, without waiting for the application to go
        // idle.
        toolbar->validateVisibleItems();
        QVERIFY(!remove->isEnabled());
        // A disabled item does nothing, even when its action is triggered.
        remove->trigger();
        QVERIFY(doc->notes().isEmpty());
    }

    void customizedArrangementIsRestored()
    {
        auto *controller = DocumentController::shared();
        auto *first = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        // Opened before the customization, to show that a window already on screen takes the new
        // arrangement and not just later ones.
        auto *second = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());

        // Cleared before the dialog is built, so the check at the end of the test sees only
        // lookups made from here on.
        Strings::clearMissingLookups();
        ToolbarCustomizationDialog dialog(first->toolbar());
        // A space goes in at the given position, here the front; an ordinary item that is already
        // present is refused below.
        QVERIFY(dialog.addItem(Toolbar::spaceItemIdentifier(), 0));
        QVERIFY(!dialog.addItem(QStringLiteral("addNote")));          // already there
        QVERIFY(!dialog.addItem(QStringLiteral("not allowed")));
        // Positions are looked up afresh for each step, since every insertion or removal shifts
        // the ones after it.
        dialog.removeItemAt(int(dialog.itemIdentifiers().indexOf(QStringLiteral("deleteNote"))));
        dialog.moveItem(int(dialog.itemIdentifiers().indexOf(QStringLiteral("addNote"))), 1);
        const QStringList wanted{Toolbar::spaceItemIdentifier(), QStringLiteral("addNote"),
                                 QStringLiteral("saveDocument"), Toolbar::separatorItemIdentifier(),
                                 Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier()};
        QCOMPARE(dialog.itemIdentifiers(), wanted);
        // Handing over the list applies it: this toolbar changes, the other open one follows, and
        // the arrangement is stored.
        first->toolbar()->setItemIdentifiers(dialog.itemIdentifiers());

        QCOMPARE(first->toolbar()->itemIdentifiers(), wanted);
        // Compares the real toolbar as well, in case the list changes without the buttons being
        // rebuilt.
        QCOMPARE(visibleIds(*first->toolbar()), wanted);
        QCOMPARE(second->toolbar()->itemIdentifiers(), wanted);   // same identifier, same arrangement
        QCOMPARE(Defaults::standard().stringArrayForKey(Toolbar::configurationKey(NoteDocument::kToolbarId)),
                 wanted);

        // Settings are read again from storage, so the third window can only get the arrangement
        // from what was saved.
        Defaults::reloadForTesting();   // the next launch
        auto *third = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        QCOMPARE(third->toolbar()->itemIdentifiers(), wanted);

        ToolbarCustomizationDialog reset(third->toolbar());
        reset.useDefaultSet();
        // The default set comes back in the dialog even though a customized arrangement is stored.
        QCOMPARE(reset.itemIdentifiers(), third->toolbarDefaultItemIdentifiers(third->toolbar()));
        // The palette's own texts come from the string tables.
        for (const auto &[table, key] : Strings::missingLookups())
            QVERIFY2(table != QLatin1String("Main"), qPrintable(key));
    }

    void storedIdentifiersTheOwnerNoLongerKnowsAreDropped()
    {
        // Stored before the document opens, because the toolbar takes up its arrangement when its
        // window is made.
        Defaults::standard().setStringArray(Toolbar::configurationKey(NoteDocument::kToolbarId),
                                            {QStringLiteral("gone"), QStringLiteral("addNote")});
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        // Only the unknown identifier goes; the rest of the stored arrangement is kept and the
        // default set is not brought back.
        QCOMPARE(doc->toolbar()->itemIdentifiers(), QStringList{QStringLiteral("addNote")});
    }

    void defaultSetAndViewItems()
    {
        // Declared first and so destroyed last: the toolbar goes before its delegate, and both go
        // before the window that owns the search field.
        QMainWindow window;
        SearchOwner owner;
        owner.search = new QLineEdit(&window);
        // The size the view has when the item is made becomes the item's minimum size, so it is
        // set before attaching.
        owner.search->resize(180, 22);
        Toolbar toolbar(QStringLiteral("searchToolbar"));
        // Set before attaching, so that the toolbar has an owner to ask for its items.
        toolbar.setDelegate(&owner);
        toolbar.attachToWindow(&window);
        window.show();
        // A default item outside the allowed set is still shown, as declared.
        QCOMPARE(toolbar.itemIdentifiers(),
                 (QStringList{QStringLiteral("add"), QStringLiteral("import"),
                              Toolbar::flexibleSpaceItemIdentifier(), QStringLiteral("find")}));
        ToolbarItem *find = toolbar.itemWithIdentifier(QStringLiteral("find"));
        QCOMPARE(find->minSize(), QSize(180, 22));
        // Showing the item moves the view from the window into the toolbar.
        QVERIFY(toolbar.toolBar()->isAncestorOf(owner.search));
        window.resize(900, 300);
        QCoreApplication::processEvents();
        // The extra width of the window must not stretch the field: it stays at 180 by 22.
        QCOMPARE(owner.search->size(), QSize(180, 22));

        // Taking the item off gives the view back to its window instead of deleting it.
        toolbar.setItemIdentifiers({QStringLiteral("add")});
        // The field is a child of the window again, so the window deletes it in the end.
        QCOMPARE(owner.search->parentWidget(), &window);
        // Not autosaved: nothing stored.
        QVERIFY(!Defaults::standard().hasValue(Toolbar::configurationKey(QStringLiteral("searchToolbar"))));
    }

    void itemsShowLabelTooltipAndImage()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        ToolbarItem *save = doc->toolbar()->itemWithIdentifier(QStringLiteral("saveDocument"));
        QCOMPARE(save->qAction()->text(), QStringLiteral("Save"));
        // The tooltip reads the same as the label here.
        QCOMPARE(save->qAction()->toolTip(), QStringLiteral("Save"));
        // QToolBar makes a QToolButton for an ordinary action, and this finds the one that belongs
        // to the item; the cast gives null for any other widget.
        auto *button = qobject_cast<QToolButton *>(doc->toolbar()->toolBar()->widgetForAction(save->qAction()));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
};

QTEST_MAIN(TestToolbar)
#include "tst_Toolbar.moc"
