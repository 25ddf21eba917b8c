#pragma once
// The budget forecast: the register document of type "Budget", records Budget. The pattern is the register
// library's; this class supplies the record array, the window files "Budget", the form's field table with its
// total, per-unit card prices and rating words, the list's cells and colours, the card's lines, the services
// combo box and its toolbar choices.
// Split by concern: PreviBudget.cpp (life, file, windows, toolbars), PreviBudgetForm.cpp (field table, form
// states), PreviBudgetList.cpp (columns, cells, colours), PreviBudgetCard.cpp (card lines).

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/BudgetLayout.h"

#include <QList>

#include <array>
#include <memory>

namespace Ui {
class Budget;
class BudgetEdit;
class BudgetCard;
} // namespace Ui

class PreviBudget : public RegisterDocument {
    Q_OBJECT
public:
    explicit PreviBudget(QObject *parent = nullptr);
    ~PreviBudget() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Budget"); }

    const QList<Budget> &tableauDuBudget() const { return _tableauDuBudget; }

    // ---- PreviBudget.cpp: file and toolbars ----
    // Data of type "Budget" that decode to no array are logged as an unknown format and refused.
    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *toolbar, const QString &identifier,
                                                          bool willBeInserted) override;
    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override;

    // ---- PreviBudgetForm.cpp ----
    static std::span<const FormField> budgetFormFields();
    // Price lines 0 to 4 as the form shows them: each quantity's integer value times its unit price's double
    // value. Line 5 is not counted.
    struct PriceLine {
        QString quantity;
        QString unitPrice;
    };
    static double total(std::span<const PriceLine> lines);
    // The per-unit price text of a prepaid card; empty when it holds no unit.
    static QString cardUnitPrice(const QString &units, const QString &price);
    static QString valueWord(int rating);   // value for money
    static QString delayWord(int rating);

    // ---- PreviBudgetList.cpp ----
    static QList<RecordColumn> budgetColumns();
    static QVariant budgetCell(const Budget &entry, const QString &identifier);
    static std::optional<QColor> budgetCellColor(const Budget &entry, const QString &identifier);

    // ---- PreviBudgetCard.cpp ----
    // An amount's whole part, cut towards zero; beyond the 32-bit range, its nearest end.
    static qint32 wholeAmount(float amount);
    static AttributedText budgetBlock(const Budget &entry);

protected:
    Names names() const override;
    Deviations deviations() const override;
    CardFrame cardFrame() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return budgetFormFields(); }
    QList<RecordColumn> columns() const override { return budgetColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    std::span<const ReferenceCombo> referenceCombos() const override;
    void connectForm() override;
    void refreshForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Budget> _tableauDuBudget;
    RegisterRecordsOf<Budget> _records;
    std::unique_ptr<Ui::Budget> _ui;
    std::unique_ptr<Ui::BudgetEdit> _editUi;
    std::unique_ptr<Ui::BudgetCard> _cardUi;
};
