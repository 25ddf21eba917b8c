/*
 * Builds a window's complete menu bar and connects its items to the code that acts on them. Items
 * take one of four routes: to the document controller, to the document found for the window, to
 * AppDelegate by slot name, or to whichever widget has keyboard focus. Handlers find their
 * document again each time they run, so the menu stores no document and can be built before the
 * controller lists one. Enabled states of the document items are recomputed at several moments,
 * because a disabled item also silences its shortcut. The texts given here are keys into the
 * string table "Main", not the words shown.
 */
#include "app/ApplicationMenu.h"

#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "platform/Document.h"
#include "platform/Strings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

QString text(const char *key) { return Strings::localized(key, "Main", "error !"); }

// Finds the first listed document whose windows include this one. A null window, a tool window and
// a document not listed yet give the same null result, which callers take as "no document". The
// search runs afresh on each call because documents come and go while the menu lives.
Document *documentOf(MyDocumentController *controller, QWidget *window)
{
    if (!window)
        return nullptr;
    for (Document *document : controller->documents())
        if (document->windows().contains(window))
            return document;
    return nullptr;
}

// The object name is the item's untranslated handle, while the key decides only its text. An empty
// sequence leaves the action without a shortcut. That covers items given none, and also standard
// keys the platform does not bind, which build() relies on when it gives Quit its own key.
QAction *addItem(QMenu *menu, const char *key, const char *objectName, QKeySequence shortcut = {})
{
    QAction *action = menu->addAction(text(key));
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Availability is read once, while the menu is being built. An item found unavailable is disabled
// and gets no connection at all, so the delegate has to exist and know its openers before the
// window's menu is made.
void addOpeners(QMenu *menu, const QList<ApplicationMenu::Opener> &openers)
{
    AppDelegate *target = AppDelegate::shared();
    for (const ApplicationMenu::Opener &opener : openers) {
        QAction *action = addItem(menu, opener.key, opener.slot);
        const bool available = target && target->hasOpener(opener.slot);
        action->setEnabled(available);
        if (available) {
            // The pointer itself is copied into the handler, not the loop's reference. It points
            // at a string literal, so it stays valid for as long as the action exists.
            const char *slot = opener.slot;
            QObject::connect(action, &QAction::triggered, action, [action, slot] {
                // The delegate is asked for again on triggering, so no pointer from build time is
                // kept and a delegate that has gone since is simply skipped.
                if (AppDelegate *delegate = AppDelegate::shared())
                    delegate->invokeOpener(slot, action);
            });
        }
    }
}

// Runs on the menu's own widget, so the window it belongs to is known at trigger time.
void editAction(const char *slot)
{
    // The target is the widget that has focus in the application when the item is triggered. The
    // slot is looked up by name at run time, so line edits and text editors answer without sharing
    // a base class here. With no focus nothing happens, and a widget lacking that slot ignores the
    // call apart from Qt's warning.
    if (QWidget *focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot);
}

} // namespace

// The order here is the order in the menu. The sixteen slot names are the same as the openers in
// ComboListController::kinds(), so a renamed or added editor has to be changed in both tables.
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

// Each slot name serves twice in addOpeners(): as the action's object name and as the name handed
// to AppDelegate. The compiler checks neither, so a misspelt slot shows up only as a disabled
// item.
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

// Makes a separate bar for each window, so that two windows on two documents each act on their
// own. The controller is captured as a plain pointer; most handlers that use it also name it as
// the connection's context, which drops them when it is destroyed.
QMenuBar *ApplicationMenu::build(MyDocumentController *controller, QWidget *window)
{
    auto *bar = new QMenuBar(window);
    // Handlers copy this guarded pointer. It turns null when the window is destroyed, and
    // documentOf() accepts null, so a late call finds no document instead of a dangling window.
    QPointer<QWidget> owner(window);

    // File
    QMenu *file = bar->addMenu(text("File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *newDefault = addItem(file, "New", "newDocument", QKeySequence::New);
    QObject::connect(newDefault, &QAction::triggered, controller, [controller] { controller->newDocument(); });
    QMenu *newMenu = file->addMenu(text("New document"));
    newMenu->setObjectName(QStringLiteral("newMenu"));
    // One row per kind of document. The member pointer lets a single loop connect them all, which
    // is why the controller's actions share one signature with a QObject sender.
    struct NewItem {
        const char *key;
        const char *slot;
        void (MyDocumentController::*action)(QObject *);
    };
    const NewItem newItems[] = {
        {"New logbook", "newCarnetDocumentMenuAction", &MyDocumentController::newCarnetDocumentMenuAction},
        {"New wreck directory", "newEpavesDocumentMenuAction", &MyDocumentController::newEpavesDocumentMenuAction},
        {"New firm directory", "newEntrepriseDocumentMenuAction",
         &MyDocumentController::newEntrepriseDocumentMenuAction},
        {"New structure directory", "newStructureDocumentMenuAction",
         &MyDocumentController::newStructureDocumentMenuAction},
        {"New equipment inventory", "newMaterielDocumentMenuAction",
         &MyDocumentController::newMaterielDocumentMenuAction},
        {"New consumables inventory", "newConsommablesDocumentMenuAction",
         &MyDocumentController::newConsommablesDocumentMenuAction},
        {"New compressor log", "newCompresseurDocumentMenuAction",
         &MyDocumentController::newCompresseurDocumentMenuAction},
        {"New rebreather log", "newRebreatherDocumentMenuAction",
         &MyDocumentController::newRebreatherDocumentMenuAction},
        {"New budget forecast", "newBudgetDocumentMenuAction", &MyDocumentController::newBudgetDocumentMenuAction},
        {"New personal documents", "newDocumentDocumentMenuAction",
         &MyDocumentController::newDocumentDocumentMenuAction},
    };
    for (const NewItem &item : newItems) {
        QAction *action = addItem(newMenu, item.key, item.slot);
        // Copied out of the row because newItems is a local array: it is gone once build()
        // returns, long before anyone triggers the action.
        const auto member = item.action;
        QObject::connect(action, &QAction::triggered, controller,
                         [controller, member, action] { (controller->*member)(action); });
    }
    QAction *open = addItem(file, "Open...", "openDocument", QKeySequence::Open);
    QObject::connect(open, &QAction::triggered, controller, [controller] { controller->openDocument(); });
    QMenu *recent = file->addMenu(text("Open Recent"));
    recent->setObjectName(QStringLiteral("recentMenu"));
    // The submenu is refilled just before each showing, so documents opened from other windows
    // appear without any notification. With nothing recent it holds only a separator and a
    // disabled Clear Menu.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, controller] {
        // Clearing also deletes the actions the menu owns, along with their connections, so
        // repeated openings do not pile up old items.
        recent->clear();
        for (const QString &path : controller->recentDocumentPaths()) {
            QAction *item = recent->addAction(QFileInfo(path).fileName());
            item->setToolTip(path);
            // The path is captured by value, since the loop's reference ends with this pass. The
            // full path is needed because the item's text is the bare file name: /a/dives.carnet
            // and /b/dives.carnet both read "dives.carnet".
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
    // Save, Save As and Save a Copy look up the document on triggering and do nothing if the
    // window has none, so they do not depend on the enabled state being up to date.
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
    // Printing is judged per window and not only per document, so two windows of one document can
    // give different answers.
    const auto canPrint = [controller, owner] {
        const Document *document = documentOf(controller, owner);
        return document && document->canPrintFromWindow(owner);
    };
    // A shortcut acts only through an enabled item, and a window that belongs to no document (a tool
    // window) must not offer the document's items before its menu is ever opened.
    const auto refreshDocumentItems = [=] {
        // Everything is captured by value because this runs long after build() has returned. For a
        // tool window documentOf() gives null, so the three save items are disabled, and
        // canPrint() is false for the same reason, which disables Page Setup and Print too.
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
        if (guard)
            refreshDocumentItems();
    });
    // Any added document triggers this in every menu, and each looks up its own window again. The
    // print action is the context, so the connection ends with this menu bar and the captured
    // actions are not used after it.
    QObject::connect(controller, &DocumentController::documentAdded, print, refreshDocumentItems);
    // The enabled state is only as fresh as the last refresh, and what the window shows may have
    // changed since. The handlers of Page Setup and Print therefore ask canPrintFromWindow() again
    // before acting.
    QObject::connect(pageSetup, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner); document && document->canPrintFromWindow(owner))
            document->runPageLayoutFromWindow(owner);
    });
    QObject::connect(print, &QAction::triggered, controller, [controller, owner] {
        if (Document *document = documentOf(controller, owner); document && document->canPrintFromWindow(owner))
            document->printFromWindow(owner);
    });
    // Covers changes that no signal announces, such as a window whose content has become printable
    // since the last refresh.
    QObject::connect(file, &QMenu::aboutToShow, file, refreshDocumentItems);
    file->addSeparator();
    QAction *preferences = addItem(file, "Preferences...", "showPreferencePanel", QKeySequence::Preferences);
    QObject::connect(preferences, &QAction::triggered, controller,
                     [controller, preferences] { controller->showPreferencePanel(preferences); });
    QAction *quit = addItem(file, "Quit", "terminate", QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    // Some platform themes bind no key to the standard Quit; the desktop's convention is Ctrl+Q.
    if (quit->shortcut().isEmpty())
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, controller, [controller] { controller->terminate(); });

    // Edit
    QMenu *edit = bar->addMenu(text("Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    // The Edit items stay enabled and leave it to the focused widget to act or not. Their handlers
    // capture nothing, so they need no context object and go when the action is deleted.
    QObject::connect(addItem(edit, "Undo", "undo", QKeySequence::Undo), &QAction::triggered, [] { editAction("undo"); });
    QObject::connect(addItem(edit, "Redo", "redo", QKeySequence::Redo), &QAction::triggered, [] { editAction("redo"); });
    edit->addSeparator();
    QObject::connect(addItem(edit, "Cut", "cut", QKeySequence::Cut), &QAction::triggered, [] { editAction("cut"); });
    QObject::connect(addItem(edit, "Copy", "copy", QKeySequence::Copy), &QAction::triggered, [] { editAction("copy"); });
    QObject::connect(addItem(edit, "Paste", "paste", QKeySequence::Paste), &QAction::triggered,
                     [] { editAction("paste"); });
    QObject::connect(addItem(edit, "Select All", "selectAll", QKeySequence::SelectAll), &QAction::triggered,
                     [] { editAction("selectAll"); });

    // Logbook
    QMenu *logbook = bar->addMenu(text("Logbook"));
    logbook->setObjectName(QStringLiteral("logbookMenu"));
    QAction *renumber = addItem(logbook, "Renumber Dives...", "sendRenumDivesNotification");
    // Unlike the opener items, this one stays enabled without a delegate and then does nothing.
    // The action is passed along as the sender.
    QObject::connect(renumber, &QAction::triggered, renumber, [renumber] {
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->sendRenumDivesNotification(renumber);
    });

    // Lists and calculators
    QMenu *lists = bar->addMenu(text("Lists"));
    lists->setObjectName(QStringLiteral("listsMenu"));
    addOpeners(lists, listEditorOpeners());
    QMenu *calculators = bar->addMenu(text("Calculators"));
    calculators->setObjectName(QStringLiteral("calculatorsMenu"));
    addOpeners(calculators, calculatorOpeners());

    // Window
    QMenu *windowMenu = bar->addMenu(text("Window"));
    windowMenu->setObjectName(QStringLiteral("windowMenu"));
    QAction *minimize = addItem(windowMenu, "Minimize", "minimize", QKeySequence(QStringLiteral("Ctrl+M")));
    // Acts on the window this bar was built for, not on whichever window is active.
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
    // The box is modal to the owning window; if that is gone, the null parent gives a box that
    // stands alone.
    QObject::connect(about, &QAction::triggered, about, [owner] {
        QMessageBox::about(owner, text("About Lumare"), text("About text"));
    });
    // The window already owns the bar as its parent, so the caller must not delete it; putting it
    // in place is left to the caller.
    return bar;
}
