// The preferences window's toolbar: one button per pane, always enabled.
#include "app/Preferences.h"

#include "platform/Strings.h"
#include "platform/Toolbar.h"

#include <QAction>

#include <algorithm>

namespace {

// labelKey is a key into the "Main" string table, not the text shown, while image is an image
// name. action points to a member function, so it needs a Preferences object to be called on.
struct PaneItem {
    const char *identifier;
    const char *labelKey;
    const char *image;
    void (Preferences::*action)(QObject *);
};

// The order of the rows carries meaning: it is the order of the buttons, and validateToolbarItem
// takes a row's position plus one as its pane number. Keep row N beside goView_N when adding or
// moving one.
const PaneItem kPaneItems[] = {
    {"general", "General", "GeneralPreferences", &Preferences::goView_1},
    {"carnet", "Logbook", "carnet", &Preferences::goView_2},
    {"affichage", "Display", "colonnes", &Preferences::goView_3},
    {"profil", "Profile", "profil", &Preferences::goView_4},
    {"deco", "Deco", "deco", &Preferences::goView_5},
    {"rebreather", "Rebreather", "rebreather", &Preferences::goView_6},
};

} // namespace

void Preferences::setupToolbarPrefs()
{
    _toolbar = new Toolbar(QStringLiteral("prefsToolbar"), this);
    _toolbar->setDelegate(this);
    _toolbar->setAllowsUserCustomization(false);
    _toolbar->setAutosavesConfiguration(false);
    _toolbar->attachToWindow(this);
}

std::unique_ptr<ToolbarItem> Preferences::toolbarItemForIdentifier(Toolbar *, const QString &identifier, bool)
{
    for (const PaneItem &pane : kPaneItems) {
        if (identifier != QLatin1String(pane.identifier))
            continue;
        auto item = std::make_unique<ToolbarItem>(identifier);
        const QString label = Strings::localized(pane.labelKey, "Main", "error !");
        item->setLabel(label);
        item->setPaletteLabel(label);
        item->setImageNamed(QLatin1String(pane.image));
        const auto action = pane.action;
        // The action is stored in the item it refers to, so it captures a plain pointer; the
        // unique_ptr itself has to stay free to be returned to the caller.
        ToolbarItem *raw = item.get();
        item->setAction([this, action, raw] { (this->*action)(raw); });
        return item;
    }
    return nullptr;
}

QStringList Preferences::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    return toolbarDefaultItemIdentifiers(toolbar);
}

QStringList Preferences::toolbarDefaultItemIdentifiers(Toolbar *toolbar)
{
    // This name must stay equal to the one given in setupToolbarPrefs, or the toolbar gets no
    // buttons.
    if (toolbar->identifier() != u"prefsToolbar")
        return {};
    QStringList identifiers;
    for (const PaneItem &pane : kPaneItems)
        identifiers.append(QLatin1String(pane.identifier));
    return identifiers;
}

// Every pane button is always enabled; the one of the pane on show is marked.
bool Preferences::validateToolbarItem(ToolbarItem *item)
{
    if (QAction *action = item->qAction()) {
        // "profil" is at index 3, so its pane is 4. An identifier not in the table gives 7, one
        // past the last row.
        const int pane = int(std::find_if(std::begin(kPaneItems), std::end(kPaneItems),
                                          [item](const PaneItem &p) {
                                              return item->itemIdentifier() == QLatin1String(p.identifier);
                                          })
                             - std::begin(kPaneItems)) + 1;
        // Qt toggles a checkable action when it is clicked, so the mark is worked out again from
        // _currentPane at each validation.
        action->setCheckable(true);
        action->setChecked(pane == _currentPane);
    }
    return true;
}
