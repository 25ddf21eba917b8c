#pragma once
// The consumables inventory: the register document of type "Consommables", records Consommables. The pattern
// is the register library's; this class supplies the record array, the window files "Consommables", the
// form's field table, the list's fill level and colours, its toolbars' differences and the card's lines.

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/ConsommablesLayout.h"

#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class Consommables;
class ConsommablesEdit;
class ConsommablesCard;
} // namespace Ui

class InvConso : public RegisterDocument {
    Q_OBJECT
public:
    explicit InvConso(QObject *parent = nullptr);
    ~InvConso() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Consommables"); }

    const QList<Consommables> &tableauDesConsommables() const { return _tableauDesConsommables; }

    static std::span<const FormField> consumableFormFields();
    static QList<RecordColumn> consumableColumns();
    static QVariant consumableCell(const Consommables &item, const QString &identifier);
    static std::optional<QColor> consumableCellColor(const Consommables &item, const QString &identifier);
    static AttributedText consumableBlock(const Consommables &item);

protected:
    Names names() const override;
    Deviations deviations() const override;
    CardFrame cardFrame() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return consumableFormFields(); }
    QList<RecordColumn> columns() const override { return consumableColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    void connectForm() override;
    void refreshForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Consommables> _tableauDesConsommables;
    RegisterRecordsOf<Consommables> _records;
    std::unique_ptr<Ui::Consommables> _ui;
    std::unique_ptr<Ui::ConsommablesEdit> _editUi;
    std::unique_ptr<Ui::ConsommablesCard> _cardUi;
};
