// The sixteen list-editor openers of the menu target. The editors are tool windows: one each, made
// on first use, kept with the application's menu until it quits.
#include "app/AppDelegate.h"

#include "app/ComboListController.h"
#include "platform/ToolWindows.h"
#include "settings/ReferenceList.h"

// Goes from the opener's name to its kind, reloads the kind's lists if it asks for that, then
// shows the window. The reload comes first so that the editor appears with the fresh entries, and
// it happens at every opening, not just the first.
ComboListController *AppDelegate::showListEditor(const char *opener)
{
    // An opener name with no kind ends here with null, before any list is touched or window shown.
    const ComboListController::Kind *kind = ComboListController::kindForOpener(QLatin1String(opener));
    if (!kind)
        return nullptr;
    // Reloaded in place: the combo boxes and the editor keep showing the same list object.
    if (kind->reloadsOnOpening)
        for (const ComboListController::Section &section : kind->sections)
            section.list().reload();
    // The window file name is the key shared with listEditor, so both must use the same one to
    // reach the same editor. The cast relies on the window kept under that name being a
    // ComboListController, as the one made here is.
    return static_cast<ComboListController *>(
        ToolWindows::show(QLatin1String(kind->windowFile), [kind] { return new ComboListController(*kind); }));
}

// Looks up without creating or reloading anything. Null means either an unknown opener or an
// editor not made yet.
ComboListController *AppDelegate::listEditor(const char *opener) const
{
    const ComboListController::Kind *kind = ComboListController::kindForOpener(QLatin1String(opener));
    return kind ? static_cast<ComboListController *>(ToolWindows::existing(QLatin1String(kind->windowFile)))
                : nullptr;
}

// In each of these slots the text must repeat the name its kind is registered under: the null
// returned for an unknown name is dropped, so a misspelling would open nothing and give no
// message. The sender is not used.
void AppDelegate::showSacWindow(QObject *) { showListEditor("showSacWindow"); }
void AppDelegate::showLieuWindow(QObject *) { showListEditor("showLieuWindow"); }
void AppDelegate::showSiteWindow(QObject *) { showListEditor("showSiteWindow"); }
void AppDelegate::showPaysWindow(QObject *) { showListEditor("showPaysWindow"); }
void AppDelegate::showPalanqueeWindow(QObject *) { showListEditor("showPalanqueeWindow"); }
void AppDelegate::showEpaveWindow(QObject *) { showListEditor("showEpaveWindow"); }
void AppDelegate::showStructureWindow(QObject *) { showListEditor("showStructureWindow"); }
void AppDelegate::showOrdiWindow(QObject *) { showListEditor("showOrdiWindow"); }
void AppDelegate::showTypesMatosWindow(QObject *) { showListEditor("showTypesMatosWindow"); }
void AppDelegate::showMagasinsWindow(QObject *) { showListEditor("showMagasinsWindow"); }
void AppDelegate::showMarquesWindow(QObject *) { showListEditor("showMarquesWindow"); }
void AppDelegate::showTankMakerWindow(QObject *) { showListEditor("showTankMakerWindow"); }
void AppDelegate::showPrestationWindow(QObject *) { showListEditor("showPrestationWindow"); }
void AppDelegate::showActiviteWindow(QObject *) { showListEditor("showActiviteWindow"); }
void AppDelegate::showTypeEpaveWindow(QObject *) { showListEditor("showTypeEpaveWindow"); }
void AppDelegate::showNaufrageWindow(QObject *) { showListEditor("showNaufrageWindow"); }
