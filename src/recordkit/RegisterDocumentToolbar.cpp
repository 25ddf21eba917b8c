// Register pattern: the list and edit toolbars, and the combo boxes that grow the shared reference lists.
#include "recordkit/RegisterDocument.h"

#include "recordkit/RegisterRecords.h"
#include "platform/Strings.h"
#include "platform/widgets/ComboBox.h"
#include "settings/ReferenceList.h"
#include "settings/ReferenceListOffer.h"

#include <QAbstractButton>
#include <QMainWindow>

#include <algorithm>

namespace {

// A toolbar item as plain data. The label and the tip are keys looked up in the "Main" table when
// the item is built, so neither is text to show as it stands.
struct ItemEntry {
    const char *identifier;   // null: the register's own add or delete item
    const char *labelKey;
    const char *image;
    const char *tipKey;
};

// The values number the rows of kItems: toolbarItemForIdentifier casts the row index straight to a
// Role. Both lists must keep the same order and length. Row 3 gives Role::Delete; a row inserted
// above it in the table alone would hand the delete item the action of Role::Card.
enum class Role { Save, Print, Add, Delete, Card, Erase };

const ItemEntry kItems[] = {
    {"saveDocument", "Save", "enregistrer", "Tip save"},
    {"imprimer", "Print", "imprimante", "Tip print"},
    {nullptr, "Add", "ajouterPl", "Tip add"},
    {nullptr, "Delete", "supprimerPl", "Tip delete"},
    {"synthese", "Synthesis card", "texte", "Tip synthesis card"},
    {"blankFields", "Erase", "raz", "Tip erase"},
};

} // namespace

// A register whose names give no list toolbar gets neither toolbar, and recordCommands makes the
// same test to offer no commands.
void RegisterDocument::setupToolbars()
{
    const Names n = names();
    if (n.listToolbar.isEmpty())
        return;
    _listToolbar = new Toolbar(n.listToolbar, this);
    _editToolbar = new Toolbar(n.editToolbar, this);
    for (Toolbar *t : {_listToolbar, _editToolbar}) {
        t->setDelegate(this);
        t->setAllowsUserCustomization(true);
        t->setAutosavesConfiguration(true);
    }
    _listToolbar->attachToWindow(_windows.list);
    // The edit toolbar exists even without an edit window; it is then left unattached.
    if (_windows.edit)
        _editToolbar->attachToWindow(_windows.edit);
}

// Builds a new item on each call and hands it to the caller. An identifier that matches no row of
// kItems, such as the separator's, gives null.
std::unique_ptr<ToolbarItem> RegisterDocument::toolbarItemForIdentifier(Toolbar *, const QString &identifier, bool)
{
    const Deviations d = deviations();
    // Save is refused when neither toolbar offers it. One offer is enough, because the toolbar
    // that asks is not looked at here.
    if (identifier == u"saveDocument" && !d.listOffersSave && !d.editOffersSave)
        return nullptr;
    const Names n = names();
    for (int i = 0; i < int(std::size(kItems)); ++i) {
        const ItemEntry &entry = kItems[i];
        const Role role = Role(i);
        // The add and delete rows have a null identifier in the table, so their names come from
        // the register; the other rows use their fixed identifier.
        const QString id = role == Role::Add ? n.addItem
                           : role == Role::Delete ? n.deleteItem
                                                  : QString::fromLatin1(entry.identifier);
        // An empty name means the register has no such item. Without the first test, an empty
        // identifier would match it.
        if (id.isEmpty() || identifier != id)
            continue;
        auto item = std::make_unique<ToolbarItem>(identifier);
        const QString label = Strings::localized(entry.labelKey, "Main", "error !");
        item->setLabel(label);
        item->setPaletteLabel(label);
        item->setImageNamed(QLatin1String(entry.image));
        item->setToolTip(Strings::localized(entry.tipKey, "Main", "error !"));
        switch (role) {
        // The actions hold a bare pointer to this document, so an item must not be triggered once
        // the document is gone.
        case Role::Save: item->setAction([this] { saveDocument(); }); break;
        case Role::Print: item->setAction([this] { printList(); }); break;
        case Role::Add: item->setAction([this] { addRecord(); }); break;
        case Role::Delete: item->setAction([this] { deleteRecords(); }); break;
        case Role::Card: item->setAction([this] { openCard(); }); break;
        case Role::Erase: item->setAction([this] { blankFields(); }); break;
        }
        return item;
    }
    return nullptr;
}

QStringList RegisterDocument::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    const Names n = names();
    const Deviations d = deviations();
    QStringList ids;
    // The edit toolbar is known by its pointer or by its identifier; another toolbar falls through
    // to the list's set.
    if (toolbar == _editToolbar || (toolbar && toolbar->identifier() == n.editToolbar)) {
        ids = {n.addItem, QStringLiteral("blankFields"), QStringLiteral("synthese"), Toolbar::separatorItemIdentifier(),
               Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier()};
        if (d.editOffersSave)
            ids.prepend(QStringLiteral("saveDocument"));
        return ids;
    }
    ids = {QStringLiteral("imprimer"), Toolbar::separatorItemIdentifier(), n.addItem, n.deleteItem,
           QStringLiteral("synthese"), Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
           Toolbar::flexibleSpaceItemIdentifier()};
    if (d.listOffersSave)
        ids.prepend(QStringLiteral("saveDocument"));
    return ids;
}

// The default set is the whole allowed set, in the same order, so an identifier added there also
// appears in an uncustomized toolbar.
QStringList RegisterDocument::toolbarDefaultItemIdentifiers(Toolbar *toolbar)
{
    return toolbarAllowedItemIdentifiers(toolbar);
}

// Follows the same rules as recordCommandEnabled, so change both together. With 0 records, delete
// and the card are disabled, while print stays enabled unless the register sets printNeedsRecords.
bool RegisterDocument::validateToolbarItem(ToolbarItem *item)
{
    const QString id = item->itemIdentifier();
    if (id == names().deleteItem || id == u"synthese" || (id == u"imprimer" && deviations().printNeedsRecords))
        return records().count() > 0;
    return true;
}

// Tells which commands this register has, whatever their present state. Without an edit window the
// list is Add, Delete, Card, PrintList; with one, Erase, Update, Previous and Next come between
// Delete and Card.
QList<Document::RecordCommand> RegisterDocument::recordCommands() const
{
    using C = RecordCommand;
    if (names().listToolbar.isEmpty())
        return {};
    QList<C> commands{C::Add, C::Delete};
    if (_windows.edit)
        commands << C::Erase << C::Update << C::Previous << C::Next;
    commands << C::Card << C::PrintList;
    return commands;
}

// Judges the present state alone: Add is enabled even where recordCommands is empty. A caller
// therefore needs both answers, as runRecordCommand does.
bool RegisterDocument::recordCommandEnabled(RecordCommand command) const
{
    // One enabled button is enough, and an empty list counts as disabled.
    const auto anyEnabled = [](const QList<QAbstractButton *> &buttons) {
        return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton *b) { return b->isEnabled(); });
    };
    const bool hasRecords = recordCount() > 0;
    switch (command) {
    case RecordCommand::Delete:
    case RecordCommand::Card:
        return hasRecords;
    case RecordCommand::PrintList:
        return hasRecords || !deviations().printNeedsRecords;
    // As the refresh sets the edit window's buttons.
    case RecordCommand::Previous:
        return anyEnabled(_windows.previousButtons);
    case RecordCommand::Next:
        return anyEnabled(_windows.nextButtons);
    case RecordCommand::Add:
        return true;
    case RecordCommand::Erase:
    case RecordCommand::Update:
        return _windows.edit != nullptr;
    default:
        return false;
    }
}

// Both tests are made again at the moment of running, so a Delete that arrives when the records
// are gone stops here and never reaches deleteRecords.
void RegisterDocument::runRecordCommand(RecordCommand command, QWidget *)
{
    if (!recordCommands().contains(command) || !recordCommandEnabled(command))
        return;
    switch (command) {
    case RecordCommand::Add: addRecord(); break;
    case RecordCommand::Delete: deleteRecords(); break;
    case RecordCommand::Erase: blankFields(); break;
    case RecordCommand::Update: updateRecord(); break;
    case RecordCommand::Previous: previousRecord(); break;
    case RecordCommand::Next: nextRecord(); break;
    case RecordCommand::Card: openCard(); break;
    case RecordCommand::PrintList: printList(); break;
    default: break;
    }
}

ComboBox *RegisterDocument::comboNamed(const char *name) const
{
    return control<ComboBox>(name);
}

void RegisterDocument::setupComboBoxes()
{
    for (const ReferenceCombo &c : referenceCombos()) {
        ComboBox *box = comboNamed(c.control);
        // A form may lack one of the combo boxes; the others are still set up.
        if (!box)
            continue;
        // The provider keeps this address for later reloads, so list() must return a reference to
        // a list that outlives the combo box.
        ReferenceList *list = &c.list();
        // The list is read again at every reload; the field's text stays the user's.
        box->setItemsProvider([list] { return list->entries(); });
        // The handler owns a copy of the name and endEditingCombo looks the entry up again, so
        // nothing refers to the loop's entry after the loop.
        const QString name = QString::fromLatin1(c.control);
        box->setEndEditingHandler([this, name](ComboBox *) { endEditingCombo(name); });
    }
}

// Brings changed reference lists into the boxes, through the providers set in setupComboBoxes.
void RegisterDocument::reloadComboBoxes()
{
    for (const ReferenceCombo &c : referenceCombos())
        if (ComboBox *box = comboNamed(c.control))
            box->reloadData();
}

// Offers the typed text to the box's reference list first, and writes the form back only if that
// was not skipped and the register asks for it. An unknown name does nothing.
void RegisterDocument::endEditingCombo(const QString &controlName)
{
    for (const ReferenceCombo &c : referenceCombos()) {
        if (controlName != QLatin1StringView(c.control))
            continue;
        ComboBox *box = comboNamed(c.control);
        // A field also loses the focus when its window closes or goes; the value then waits in the form,
        // unoffered, and the closer writes it.
        if (!box || ReferenceListOffer::endEditing(*box, c.list(), ReferenceListOffer::kRegisterTexts,
                                                   _closingEditWindow) == ReferenceListOffer::Outcome::Skipped)
            return;
        // Leaving a combo box one only passed through rewrites nothing.
        if (deviations().comboEndUpdates)
            writeBackTyping();
        // The first entry with this name ends the search, so control names must be unique among
        // the reference combos.
        return;
    }
}
