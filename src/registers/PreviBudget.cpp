// Budget forecast: life, names, the reader, the window files "Budget" and the toolbars' own choices.
#include "registers/PreviBudget.h"

#include "platform/Strings.h"
#include "platform/archive/ArchiveDecoder.h"
#include "registers/BudgetLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Budget.h"
#include "ui_BudgetCard.h"
#include "ui_BudgetEdit.h"

#include <QDebug>

namespace {

// Whether the data's root object is an array, whatever it holds.
bool decodesToAnArray(const QByteArray &data)
{
    ArchiveDecoder coder(data);
    qint32 count = 0;
    return coder.beginRootArray(count);
}

} // namespace

PreviBudget::PreviBudget(QObject *parent)
    : RegisterDocument(QLatin1String(Budget::kClassName), parent), _records(_tableauDuBudget, BudgetLayout::keyValue())
{
}

PreviBudget::~PreviBudget()
{
    deleteWindows();
}

QString PreviBudget::documentTypeName()
{
    return QStringLiteral("Budget");
}

bool PreviBudget::loadDataRepresentation(const QByteArray &data, const QString &requestedType)
{
    if (RegisterDocument::loadDataRepresentation(data, requestedType))
        return true;
    // No earlier layout of a forecast is known, so there is nothing else to try before giving up.
    if (requestedType == typeName() && !decodesToAnArray(data))
        qWarning().noquote() << "Format non reconnu";
    return false;
}

RegisterDocument::Names PreviBudget::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("budgetTableViewWindowToolbar"),
            QStringLiteral("budgetEditWindowToolbar"),
            QStringLiteral("addPrestation"),
            QStringLiteral("deletePrestation"),
            QStringLiteral("Inventory"),
            QStringLiteral("Budget")};
}

RegisterDocument::Deviations PreviBudget::deviations() const
{
    Deviations d;
    d.listOffersSave = false;
    d.printNeedsRecords = true;
    d.eraseDeselects = true;
    d.openingShowsLast = false;
    return d;
}

RegisterDocument::CardFrame PreviBudget::cardFrame() const
{
    // Each entry's section opens with its own separator; none closes the last, and the file line's two
    // line breaks follow it.
    CardFrame frame;
    frame.separator = QStringLiteral("\r\r--------------------");
    frame.afterTitle = true;
    frame.afterLast = false;
    frame.fileLineBreaks = QStringLiteral("\r\r");
    frame.separatorAttributes = TextAttributes::colored(NamedColor::Black);
    return frame;
}

std::span<const RegisterDocument::ReferenceCombo> PreviBudget::referenceCombos() const
{
    static const ReferenceCombo combos[] = {{"prestationField", ReferenceLists::tableauDesPrestations}};
    return combos;
}

void PreviBudget::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_prestationsTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

std::unique_ptr<ToolbarItem> PreviBudget::toolbarItemForIdentifier(Toolbar *toolbar, const QString &identifier,
                                                                   bool willBeInserted)
{
    std::unique_ptr<ToolbarItem> item = RegisterDocument::toolbarItemForIdentifier(toolbar, identifier, willBeInserted);
    if (item && identifier == u"imprimer")
        item->setToolTip(Strings::localized("Tip print", "Epaves", "error !"));
    return item;
}

QStringList PreviBudget::toolbarDefaultItemIdentifiers(Toolbar *toolbar)
{
    QStringList ids = toolbarAllowedItemIdentifiers(toolbar);
    // The edit toolbar's default names an update item that no factory builds, so it never shows.
    if (toolbar == editToolbar() || (toolbar && toolbar->identifier() == names().editToolbar))
        ids.insert(1, QStringLiteral("updatePrestation"));
    return ids;
}

AttributedText PreviBudget::cardBlock(int row) const
{
    return row >= 0 && row < _tableauDuBudget.size() ? budgetBlock(_tableauDuBudget[row]) : AttributedText();
}

QVariant PreviBudget::cellValue(int row, const QString &identifier) const
{
    return row >= 0 && row < _tableauDuBudget.size() ? budgetCell(_tableauDuBudget[row], identifier) : QVariant();
}

void PreviBudget::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row < 0 || row >= _tableauDuBudget.size())
        return;
    if (const std::optional<QColor> color = budgetCellColor(_tableauDuBudget[row], identifier))
        appearance.textColor = *color;
}
