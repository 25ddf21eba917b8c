/*
 * Builds the menu bar of one window and keeps its items in step with the document that owns the
 * window. The items hold the window only through a weak pointer, and documentOf searches the
 * controller's open documents for it whenever an action or a refresh runs, so nothing depends on
 * the document being listed at build time. File and Records items are refreshed at build, on the
 * next event loop turn, when a document is added and when their menu opens; Records also follows
 * its document's own signal. List editors and calculators are reached by slot name through the
 * shared AppDelegate, edit commands by slot name on the focused widget.
 */
#include "app/ApplicationMenu.h"

#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "platform/Document.h"
#include "platform/Strings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace {

// Menu texts carry their mnemonics, so they have a table of their own: the toolbars show the shared words bare.
QString text(const char *key) { return Strings::localized(key, "Menu", "error !"); }

// Searches by window on each call instead of keeping a result, because a window can exist before
// its document is listed. Gives null for a null window, which is what a cleared weak pointer
// becomes, and for a window no document claims, such as a tool window. Callers must test the
// result.
Document *documentOf(MyDocumentController *controller, QWidget *window)
{
    if (!window)
        return nullptr;
    for (Document *document : controller->documents())
        if (document->windows().contains(window))
            return document;
    return nullptr;
}

// The key is translated through the menu table, while the object name stays the same in every
// language. An empty shortcut is left unset, which is also the case when the platform binds
// nothing to a standard key; the Quit item relies on that to add its own.
QAction *addItem(QMenu *menu, const char *key, const char *objectName, QKeySequence shortcut = {})
{
    QAction *action = menu->addAction(text(key));
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Availability is settled once, while the menu is built: with no shared AppDelegate yet, or no
// opener of that name, the item stays disabled and unconnected for the life of the bar. The
// delegate must therefore exist before the first window gets its menu.
void addOpeners(QMenu *menu, const QList<ApplicationMenu::Opener> &openers)
{
    AppDelegate *target = AppDelegate::shared();
    for (const ApplicationMenu::Opener &opener : openers) {
        QAction *action = addItem(menu, opener.key, opener.slot);
        const bool available = target && target->hasOpener(opener.slot);
        action->setEnabled(available);
        if (available) {
            // Only the pointer is captured, not the row. It points to a string literal of a static
            // table, so it stays valid as long as the action can be triggered.
            const char *slot = opener.slot;
            QObject::connect(action, &QAction::triggered, action, [action, slot] {
                // The delegate is looked up again at each trigger, so an item used after the
                // delegate has gone does nothing.
                if (AppDelegate *delegate = AppDelegate::shared())
                    delegate->invokeOpener(slot, action);
            });
        }
    }
}

// Runs on the menu's own widget, so the window it belongs to is known at trigger time.
void editAction(const char *slot)
{
    // The slot is found by name at run time, so any focused widget with a parameterless slot of
    // that name answers, a QLineEdit for instance. With no focus, or a widget without such a slot,
    // nothing is edited.
    if (QWidget *focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot);
}

// The shortcuts of the Records menu clash with no standard key, no text-editing key (Ctrl+Delete deletes a
// word) and no combo-box key (Alt+Down opens its list); the edit window's pages have Ctrl+PgUp and Ctrl+PgDown,
// as tab widgets do.
struct RecordItem {
    Document::RecordCommand command;
    const char *key;
    const char *objectName;
    // Empty for a command reached through the menu alone.
    QKeySequence shortcut;
};

// The order here is the order in the menu, and the position of a row is also its index in the
// action list of buildRecordsMenu. The list is built once and must not change while the program
// runs, since every window's menu reads it again at each refresh.
const QList<RecordItem> &recordItems()
{
    using C = Document::RecordCommand;
    static const QList<RecordItem> items = {
        {C::Add, "Add record", "addRecord", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {C::Delete, "Delete record", "deleteRecord", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {C::Erase, "Erase form", "blankFields", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        {C::Update, "Update record", "updateRecord", QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {C::Previous, "Previous record", "previousRecord", QKeySequence(Qt::ALT | Qt::Key_PageUp)},
        {C::Next, "Next record", "nextRecord", QKeySequence(Qt::ALT | Qt::Key_PageDown)},
        {C::Profile, "Profile", "displayProfilWindow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {C::ProfileData, "Profile data", "profilInfo", {}},
        {C::ImportUDCF, "Import UDCF", "importUDCF", {}},
        {C::ImportUDDF, "Import UDDF", "importUDDF", {}},
        {C::Card, "Synthesis card", "synthese", {}},
        {C::Statistics, "Statistics", "statistics", {}},
        {C::Find, "Find", "find", QKeySequence::Find},
        {C::PrintList, "Print list", "printList", {}},
    };
    return items;
}

// Makes all the items once, then only shows, hides, enables or disables them as the document asks.
// The document may not be known yet at this point, so the function ends by arranging to connect to
// it later.
void buildRecordsMenu(QMenuBar *bar, MyDocumentController *controller, QPointer<QWidget> owner)
{
    QMenu *menu = bar->addMenu(text("Records"));
    menu->setObjectName(QStringLiteral("recordsMenu"));
    // Runs parallel to recordItems(): actions[4] is the fifth row, Previous record. An item added
    // to this list without a row there would shift the commands that the refresh matches by index.
    QList<QAction *> actions;
    for (const RecordItem &item : recordItems()) {
        QAction *action = addItem(menu, item.key, item.objectName, item.shortcut);
        // A shortcut also works in a field of the form; the window, not the field, owns it.
        action->setShortcutContext(Qt::WindowShortcut);
        const Document::RecordCommand command = item.command;
        // The controller is the context object, so the connection ends with it and the raw pointer
        // is not used afterwards. The window is held weakly: once it is destroyed the search finds
        // no document and the command is dropped.
        QObject::connect(action, &QAction::triggered, controller, [controller, owner, command] {
            if (Document *document = documentOf(controller, owner))
                document->runRecordCommand(command, owner);
        });
        actions.append(action);
    }
    menu->addSeparator();
    QMenu *sortBy = menu->addMenu(text("Sort by"));
    sortBy->setObjectName(QStringLiteral("sortByMenu"));
    // The columns shown, in their order on screen; each item clicks its header, so the sort and its
    // direction are the click's own.
    QObject::connect(sortBy, &QMenu::aboutToShow, sortBy, [sortBy, controller, owner] {
        // The submenu is rebuilt at each opening, because columns may have been moved, hidden or
        // retitled since. Clearing deletes the old items together with their connections.
        sortBy->clear();
        const Document *document = documentOf(controller, owner);
        QTableView *table = document ? document->recordTable() : nullptr;
        // Without a document, a table or a model the submenu stays empty.
        if (!table || !table->model())
            return;
        QHeaderView *header = table->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            // Position on screen and column number differ once the user drags a header. With
            // columns 0, 1, 2 and the last one dragged to the front, visual 0 gives section 2; the
            // model's titles and the click signal both take the section number.
            const int section = header->logicalIndex(visual);
            if (header->isSectionHidden(section))
                continue;
            const QString title = table->model()->headerData(section, Qt::Horizontal).toString();
            // A header title may be broken over several lines; simplified() turns line breaks and
            // runs of blanks into single spaces, so it fits on one menu line.
            QAction *column = sortBy->addAction(title.simplified());
            // The header is the context object, so an item left over from a destroyed table does
            // nothing.
            QObject::connect(column, &QAction::triggered, header,
                             [header, section] { emit header->sectionClicked(section); });
        }
    });
    // A shortcut acts only through an enabled item, so the items follow every refresh of the document, not only
    // the opening of the menu. A document may still tell of a refresh while the controller goes (a test
    // tearing down).
    const auto refresh = [guard = QPointer<MyDocumentController>(controller), owner, actions, sortBy, menu] {
        // With the controller gone, or no document for the window, the document is null and the
        // offered list empty, which hides every record item and then the menu itself.
        const Document *document = guard ? documentOf(guard, owner) : nullptr;
        const QList<Document::RecordCommand> offered = document ? document->recordCommands()
                                                                : QList<Document::RecordCommand>();
        for (int i = 0; i < actions.size(); ++i) {
            const Document::RecordCommand command = recordItems()[i].command;
            const bool isOffered = offered.contains(command);
            actions[i]->setVisible(isOffered);
            // The test on isOffered comes first because document may be null here: the offered
            // list is then empty, isOffered is false and the pointer is never followed. A command
            // can be offered yet disabled, in which case it shows greyed.
            actions[i]->setEnabled(isOffered && document->recordCommandEnabled(command));
        }
        sortBy->menuAction()->setEnabled(document && document->recordTable());
        // A tool window has no records.
        menu->menuAction()->setVisible(!offered.isEmpty());
    };
    // Sets the first state at once, so a tool window does not show a Records menu until something
    // else triggers a refresh.
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
    // The document may make its windows, and so this menu, before the controller lists it.
    auto follow = [controller, owner, menu, refresh] {
        // Runs for every document added, whichever window it belongs to, and does nothing until
        // this window's own document is listed. The menu's property remembers the document already
        // followed; without it each later addition would connect the same signal once more, and
        // every change would run the refresh several times.
        Document *document = documentOf(controller, owner);
        if (!document || menu->property("followedDocument").value<QObject *>() == document)
            return;
        menu->setProperty("followedDocument", QVariant::fromValue<QObject *>(document));
        QObject::connect(document, &Document::recordCommandsChanged, menu, refresh);
        refresh();
    };
    // Two routes lead to follow: this signal, for a document listed later, and the timer below,
    // for one already listed when the event loop next turns.
    QObject::connect(controller, &DocumentController::documentAdded, menu, follow);
    // The menu as context cancels the call if the window is destroyed first. The guard is needed
    // besides, because follow holds the controller as a raw pointer and the menu may outlive it.
    QTimer::singleShot(0, menu, [guard = QPointer<MyDocumentController>(controller), follow] {
        if (guard)
            follow();
    });
}

} // namespace

// Rows appear in the menu in this order. The slot text must match the name of an AppDelegate
// opener exactly, since it is compared and invoked as a string and the compiler cannot check it.
const QList<ApplicationMenu::Opener> &ApplicationMenu::listEditorOpeners()
{
    static const QList<Opener> openers = {
        {"showLieuWindow", "Places..."},
        {"showSiteWindow", "Sites..."},
        {"showPaysWindow", "Countries..."},
        {"showPalanqueeWindow", "Buddies..."},
        {"showEpaveWindow", "Wrecks..."},
        {"showStructureWindow", "Structures..."},
        {"showOrdiWindow", "Dive computers..."},
        {"showSacWindow", "Dive bag..."},
        {"showTypesMatosWindow", "Equipment types..."},
        {"showMagasinsWindow", "Shops..."},
        {"showMarquesWindow", "Brands..."},
        {"showTankMakerWindow", "Tank makers..."},
        {"showPrestationWindow", "Services..."},
        {"showActiviteWindow", "Activities..."},
        {"showTypeEpaveWindow", "Wreck types..."},
        {"showNaufrageWindow", "Causes of sinking..."},
    };
    return openers;
}

// Each slot is the name of one of the display methods defined in AppDelegateCalculators.cpp.
// Renaming a method there means renaming its row here, or the item no longer reaches it.
const QList<ApplicationMenu::Opener> &ApplicationMenu::calculatorOpeners()
{
    static const QList<Opener> openers = {
        {"displayProfMaxWindow", "Nitrox maximum depth..."},
        {"displayBestMixWindow", "Nitrox best mix..."},
        {"displayEquivalentDepthWindow", "Nitrox equivalent depth..."},
        {"displayOxygenWindow", "Oxygen window..."},
        {"displayBlendNitroxWindow", "Nitrox blending..."},
        {"displayTrimixEAD_ENDWindow", "Trimix EAD and END..."},
        {"displayTrimixProfMinWindow", "Trimix minimum depth..."},
        {"displayBestTrimix", "Best trimix..."},
        {"displaySodaTimeWindow", "Soda lime time..."},
        {"displayCCRBestTrimixWindow", "CCR best trimix..."},
        {"displayLoopFlushWindow", "Loop flush..."},
        {"displaySCRBreathedFracO2Window", "SCR breathed oxygen fraction..."},
        {"displaySCRIdealFlowWindow", "SCR ideal flow..."},
        {"displayConversionsWindow", "Unit conversions..."},
        {"displayConversionsGPSWindow", "GPS datum conversion..."},
    };
    return openers;
}

// Call it once per window: the bar becomes a child of the window and is destroyed with it, along
// with its menus and actions. The menus appear in the bar in the order they are added below.
QMenuBar *ApplicationMenu::build(MyDocumentController *controller, QWidget *window)
{
    auto *bar = new QMenuBar(window);
    // The lambdas below keep this weak pointer rather than the window itself, as the controller,
    // which is the context of many connections, may outlive the window.
    QPointer<QWidget> owner(window);

    // File
    QMenu *file = bar->addMenu(text("File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *newDefault = addItem(file, "New", "newDocument", QKeySequence::New);
    QObject::connect(newDefault, &QAction::triggered, controller, [controller] { controller->newDocument(); });
    QMenu *newMenu = file->addMenu(text("New document"));
    newMenu->setObjectName(QStringLiteral("newMenu"));
    for (const MyDocumentController::TypeEntry &type : MyDocumentController::typeTable()) {
        QAction *action = addItem(newMenu, type.newMenuKey, type.newAction);
        const char *slot = type.newAction;
        QObject::connect(action, &QAction::triggered, controller, [controller, slot, action] {
            // Calls the controller's slot by name, with the action as sender. The slot must take
            // exactly one QObject pointer, as the methods generated from the document type table
            // do; another signature would not be found.
            QMetaObject::invokeMethod(controller, slot, Q_ARG(QObject *, action));
        });
    }
    QAction *open = addItem(file, "Open...", "openDocument", QKeySequence::Open);
    QObject::connect(open, &QAction::triggered, controller, [controller] { controller->openDocument(); });
    QMenu *recent = file->addMenu(text("Open Recent"));
    recent->setObjectName(QStringLiteral("recentMenu"));
    // Filled at each opening rather than at build, so every window shows the current list,
    // including files opened from other windows.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, controller] {
        recent->clear();
        for (const QString &path : controller->recentDocumentPaths()) {
            // Only the file name is shown, so dives.abc in two folders gives two items with the
            // same text; each one opens its own file because the lambda keeps the full path.
            QAction *item = recent->addAction(QFileInfo(path).fileName());
            item->setToolTip(path);
            QObject::connect(item, &QAction::triggered, controller,
                             [controller, path] { controller->openDocumentWithContentsOfFile(path, true); });
        }
        recent->addSeparator();
        QAction *clear = recent->addAction(text("Clear Menu"));
        clear->setEnabled(!controller->recentDocumentPaths().isEmpty());
        QObject::connect(clear, &QAction::triggered, controller, [controller] { controller->clearRecentDocuments(); });
    });
    file->addSeparator();
    QAction *close = addItem(file, "Close", "performClose", QKeySequence::Close);
    QAction *save = addItem(file, "Save", "saveDocument", QKeySequence::Save);
    QAction *saveAs = addItem(file, "Save As...", "saveDocumentAs", QKeySequence::SaveAs);
    QAction *saveTo = addItem(file, "Save a Copy...", "saveDocumentTo");
    QObject::connect(close, &QAction::triggered, controller, [controller, owner] {
        // Close Window closes the window in front; only a document's main window takes the document with it.
        if (Document *document = documentOf(controller, owner))
            document->performCloseWindow(owner);
        else if (owner)
            owner->close();
    });
    // Save, Save As and Save a Copy look for the document again when triggered and do nothing when
    // there is none, so they do not rely on the enabled state being fresh.
    QObject::connect(save, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner))
            document->saveDocument();
    });
    QObject::connect(saveAs, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner))
            document->saveDocumentAs();
    });
    QObject::connect(saveTo, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner))
            document->saveDocumentTo();
    });
    file->addSeparator();
    // Each document prints what its window in front shows; the shortcut needs the item enabled before the
    // menu is ever opened.
    QAction *pageSetup = addItem(file, "Page Setup...", "runPageLayout");
    QAction *print = addItem(file, "Print...", "printDocument", QKeySequence::Print);
    const auto canPrint = [controller, owner] {
        // Two conditions: the window has a document, and that document can print what this window
        // shows. A logbook may thus allow printing from one of its windows and not from another.
        const Document *document = documentOf(controller, owner);
        return document && document->canPrintFromWindow(owner);
    };
    // A shortcut acts only through an enabled item, and a window that belongs to no document (a tool
    // window) must not offer the document's items before its menu is ever opened.
    const auto refreshDocumentItems = [=] {
        // Captures the action pointers, the controller and canPrint by value, so it remains usable
        // after build returns. Saving needs only a document, whereas the two print items also
        // depend on the window's content.
        const bool hasDocument = documentOf(controller, owner) != nullptr;
        save->setEnabled(hasDocument);
        saveAs->setEnabled(hasDocument);
        saveTo->setEnabled(hasDocument);
        pageSetup->setEnabled(canPrint());
        print->setEnabled(canPrint());
    };
    refreshDocumentItems();
    // A document may make its windows, and so their menus, before the controller lists it. The
    // controller may be gone by the time the turn comes (a test tearing down), so look before reading.
    QTimer::singleShot(0, print, [guard = QPointer<MyDocumentController>(controller), refreshDocumentItems] {
        // The lambda below reads the controller through a raw pointer, hence this test through the
        // guarded one.
        if (guard)
            refreshDocumentItems();
    });
    // The Print action serves as context: it goes with the menu bar, so no refresh can touch the
    // items of a destroyed window.
    QObject::connect(controller, &DocumentController::documentAdded, print, refreshDocumentItems);
    QObject::connect(pageSetup, &QAction::triggered, controller, [controller, owner] {
        // The print condition is tested again at the trigger, since the window may show something
        // else than at the last refresh.
        if (Document *document = documentOf(controller, owner); document && document->canPrintFromWindow(owner))
            document->runPageLayoutFromWindow(owner);
    });
    QObject::connect(print, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner); document && document->canPrintFromWindow(owner))
            document->printFromWindow(owner);
    });
    QObject::connect(file, &QMenu::aboutToShow, file, refreshDocumentItems);
    file->addSeparator();
    QAction *preferences = addItem(file, "Preferences...", "showPreferencePanel", QKeySequence::Preferences);
    QObject::connect(preferences, &QAction::triggered, controller,
                     [controller, preferences] { controller->showPreferencePanel(preferences); });
    QAction *quit = addItem(file, "Quit", "terminate", QKeySequence::Quit);
    // On macOS the role moves the item to the application menu; elsewhere it stays here.
    quit->setMenuRole(QAction::QuitRole);
    // Some platform themes bind no key to the standard Quit; the desktop's convention is Ctrl+Q.
    if (quit->shortcut().isEmpty())
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, controller, [controller] { controller->terminate(); });

    // Edit
    QMenu *edit = bar->addMenu(text("Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    // The edit items have no document or window in their lambdas: the widget with the focus at the
    // trigger decides what is edited, and the items are never disabled here.
    QObject::connect(addItem(edit, "Undo", "undo", QKeySequence::Undo), &QAction::triggered, [] { editAction("undo"); });
    QObject::connect(addItem(edit, "Redo", "redo", QKeySequence::Redo), &QAction::triggered, [] { editAction("redo"); });
    edit->addSeparator();
    QObject::connect(addItem(edit, "Cut", "cut", QKeySequence::Cut), &QAction::triggered, [] { editAction("cut"); });
    QObject::connect(addItem(edit, "Copy", "copy", QKeySequence::Copy), &QAction::triggered, [] { editAction("copy"); });
    QObject::connect(addItem(edit, "Paste", "paste", QKeySequence::Paste), &QAction::triggered,
                     [] { editAction("paste"); });
    QObject::connect(addItem(edit, "Select All", "selectAll", QKeySequence::SelectAll), &QAction::triggered,
                     [] { editAction("selectAll"); });

    // Called at this point so that Records stands between Edit and Logbook.
    buildRecordsMenu(bar, controller, owner);

    // Logbook
    QMenu *logbook = bar->addMenu(text("Logbook"));
    logbook->setObjectName(QStringLiteral("logbookMenu"));
    QAction *renumber = addItem(logbook, "Renumber Dives...", "sendRenumDivesNotification");
    QObject::connect(renumber, &QAction::triggered, renumber, [renumber] {
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->sendRenumDivesNotification(renumber);
    });

    // Lists and calculators
    QMenu *lists = bar->addMenu(text("Lists"));
    lists->setObjectName(QStringLiteral("listsMenu"));
    // Both opener menus are filled once, from the static tables, and are not refreshed later.
    addOpeners(lists, listEditorOpeners());
    QMenu *calculators = bar->addMenu(text("Calculators"));
    calculators->setObjectName(QStringLiteral("calculatorsMenu"));
    addOpeners(calculators, calculatorOpeners());

    // Window
    QMenu *windowMenu = bar->addMenu(text("Window"));
    windowMenu->setObjectName(QStringLiteral("windowMenu"));
    QAction *minimize = addItem(windowMenu, "Minimize", "minimize", QKeySequence(QStringLiteral("Ctrl+M")));
    QObject::connect(minimize, &QAction::triggered, minimize, [owner] {
        if (owner)
            owner->showMinimized();
    });
    QAction *reminder = addItem(windowMenu, "Reminder", "showPenseBeteWindow");
    QObject::connect(reminder, &QAction::triggered, controller,
                     [controller, reminder] { controller->showPenseBeteWindow(reminder); });

    // Help
    QMenu *help = bar->addMenu(text("Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *about = addItem(help, "About Lumare", "about");
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, about, [owner] {
        // The text comes from the Main table, not through text(), whose menu words carry mnemonics
        // that would show in a message box. If the window has gone, the box simply has no parent.
        QMessageBox::about(owner, Strings::localized("About Lumare", "Main", "error !"),
                           Strings::localized("About text", "Main", "error !"));
    });
    return bar;
}
