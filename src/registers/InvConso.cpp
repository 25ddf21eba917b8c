// Consumables inventory: life, names, windows, form, list, toolbars and card lines.
#include "registers/InvConso.h"

#include "platform/AttributedText.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicatorCell.h"
#include "platform/widgets/Switch.h"
#include "registers/ConsommablesLayout.h"
#include "registers/Gauges.h"

#include "ui_Consommables.h"
#include "ui_ConsommablesCard.h"
#include "ui_ConsommablesEdit.h"

#include <QMainWindow>
#include <QPushButton>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// The blank form's value for noInventaireSwitch: a new item starts without an inventory date, and
// refreshForm() hides the date controls while the switch is on.
QVariant on() { return 1; }

// The three quantities blank as empty texts, read as 0.
const FormField kFields[] = {
    {"referenceField", K::Text, "reference"},
    {"marqueField", K::Text, "marque"},
    {"utilisationField", K::Text, "utilisation"},
    {"stockField", K::Text, "stock", typedFloat, numberText},
    {"reserveField", K::Text, "reserve", typedFloat, numberText},
    {"reserveMaxField", K::Text, "reserveMax", typedFloat, numberText},
    {"rangementField", K::Text, "rangement"},
    {"noInventaireSwitch", K::Switch, "noInventaire", nullptr, nullptr, on},
    {"dateInventaireField", K::Date, "dateInventaire"},
    {"notesField", K::Text, "notes"},
};

// Text colour of an item whose stock is below its reserve, used for both its reference and its
// stock cell.
const QColor kShort = QColor::fromRgbF(1.0f, 0.502f, 0.455f);

} // namespace

// The adapter is set up over the document's own list, with the key table that also knows the
// computed "progress". The list must stay declared before the adapter, since members are
// constructed in that order.
InvConso::InvConso(QObject *parent)
    : RegisterDocument(QLatin1String(Consommables::kClassName), parent),
      _records(_tableauDesConsommables, ConsommablesLayout::keyValue())
{
}

InvConso::~InvConso()
{
    // Must happen in this destructor, while the list, the adapter and the Ui objects behind the
    // windows still exist.
    deleteWindows();
}

QString InvConso::documentTypeName()
{
    return QStringLiteral("Consommables");
}

RegisterDocument::Names InvConso::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("consommablesTableViewWindowToolbar"),
            QStringLiteral("consommablesEditWindowToolbar"),
            QStringLiteral("addPart"),
            QStringLiteral("deletePart"),
            QStringLiteral("Inventory"),
            QStringLiteral("Consommables")};
}

RegisterDocument::Deviations InvConso::deviations() const
{
    Deviations d;
    // The list toolbar has no save item: the menu saves.
    d.listOffersSave = false;
    d.printNeedsRecords = true;
    d.eraseDeselects = true;
    d.openingShowsLast = false;
    return d;
}

RegisterDocument::CardFrame InvConso::cardFrame() const
{
    // Each record opens with the separator, in black; none closes the last one.
    return {QStringLiteral("\r\r--------------------"), true, false, TextAttributes::colored(NamedColor::Black)};
}

std::span<const FormField> InvConso::consumableFormFields()
{
    return kFields;
}

void InvConso::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_consommablesTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

void InvConso::connectForm()
{
    if (auto *s = control<Switch>("noInventaireSwitch"))
        connect(s, &QAbstractButton::toggled, this, [this] { refresh(); });
    connectDateReset("dateNowBtn", "dateInventaireField");
    if (tableModel()) {
        // The gauge column is found by identifier, so columns can be reordered in
        // consumableColumns() without a change here. A negative index means there is no such
        // column, and no gauge is drawn. The view does not take ownership of a delegate, which is
        // why the table is passed to it as parent.
        const int gauge = tableModel()->columnForIdentifier(QStringLiteral("progress"));
        if (gauge >= 0 && recordTable())
            recordTable()->setItemDelegateForColumn(gauge, new LevelIndicatorCell(100, 50, 20, recordTable()));
    }
}

void InvConso::refreshForm()
{
    auto *none = control<Switch>("noInventaireSwitch");
    auto *date = control<DatePicker>("dateInventaireField");
    auto *now = editWindow() ? editWindow()->findChild<QPushButton *>(QStringLiteral("dateNowBtn")) : nullptr;
    // The switch, the date and its button are handled together or not at all, since the lines
    // below use all three. The label is optional and is looked up separately.
    if (!none || !date || !now)
        return;
    // Hiding does not touch the date, so it shows again when the switch is turned off.
    date->setHidden(none->isChecked());
    now->setHidden(none->isChecked());
    if (auto *label = editWindow()->findChild<QWidget *>(QStringLiteral("dateInventaireFieldLabel")))
        label->setHidden(none->isChecked());
}

QList<RecordColumn> InvConso::consumableColumns()
{
    // The identifiers double as keys of ConsommablesLayout. "progress" is no stored field: the key
    // table computes it, and consumableCell() supplies its text.
    static const ColumnSpec specs[] = {
        {"reference", "Column Reference", 160},
        {"marque", "Column Brand", 110},
        {"utilisation", "Column Use", 130},
        {"stock", "Column Stock", 60},
        {"reserve", "Column Reserve", 60},
        {"reserveMax", "Column Full reserve", 70},
        {"progress", "Column Fill level", 110},
        {"rangement", "Column Storage", 110},
        {"dateInventaire", "Column Inventory date", 90, "dd/MM/yyyy"},
    };
    return columnsFrom(specs, "Consommables");
}

QVariant InvConso::consumableCell(const Consommables &c, const QString &id)
{
    // The record keeps its date while noInventaire is 1, so the plain key lookup at the end would
    // show it; this test has to come first.
    if (id == u"dateInventaire" && c.noInventaire == 1)
        return QString(u""_qs);
    // The cell gets the level as text, while the key table gives the same level as a number for
    // sorting. A stock of 5 with a full reserve of 20 is 25 percent in both.
    if (id == u"progress")
        return Gauges::fillLevelText(c.stock, c.reserveMax);
    return ConsommablesLayout::keyValue().value(c, id);
}

// With a reserve of 5, a stock of 3 colours the reference with kShort, 5 gives brown and 8 gives
// gray. The stock cell has no brown step, so at 5 it is already gray. Other columns return no
// colour, and cellAppearance() then leaves the appearance as it was.
std::optional<QColor> InvConso::consumableCellColor(const Consommables &c, const QString &id)
{
    if (id == u"reference") {
        if (c.stock < c.reserve)
            return kShort;
        return Colors::named(c.stock == c.reserve ? NamedColor::SystemBrown : NamedColor::Gray);
    }
    if (id == u"stock")
        return c.stock < c.reserve ? kShort : Colors::named(NamedColor::Gray);
    return std::nullopt;
}

QVariant InvConso::cellValue(int row, const QString &identifier) const
{
    return row >= 0 && row < _tableauDesConsommables.size() ? consumableCell(_tableauDesConsommables[row], identifier)
                                                            : QVariant();
}

void InvConso::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row < 0 || row >= _tableauDesConsommables.size())
        return;
    if (const std::optional<QColor> color = consumableCellColor(_tableauDesConsommables[row], identifier))
        appearance.textColor = *color;
}

AttributedText InvConso::consumableBlock(const Consommables &c)
{
    const TextAttributes black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes blue = TextAttributes::colored(NamedColor::Blue);
    AttributedText block;
    // Adds a black label and its blue value. No break or space is added between them or after
    // them, so spacing has to come from the texts themselves. A null value is replaced by a fixed
    // string before it is appended.
    const auto line = [&](const char *key, const QString &value) {
        block.append(Strings::localized(key, "Consommables", "error !"), black);
        block.append(value.isNull() ? QString(u""_qs) : value, blue);
    };
    line("Reference", c.reference);
    line("Trade mark", c.marque);
    line("Use", c.utilisation);
    // The stock is the only quantity on the card: the reserve, the full reserve and the inventory
    // date are not listed.
    line("Quantity", Numbers::description(c.stock));
    line("Location", c.rangement);
    line("Remarks", c.notes);
    return block;
}

// Returns the record's own text without a separator, because cardFrame() describes the one that
// opens each record. A row outside the list gives an empty text.
AttributedText InvConso::cardBlock(int row) const
{
    return row >= 0 && row < _tableauDesConsommables.size() ? consumableBlock(_tableauDesConsommables[row])
                                                            : AttributedText();
}
