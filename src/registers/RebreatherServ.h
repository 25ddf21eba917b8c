#pragma once
// The rebreather service log: the register document of the localized type "Rebreather", records Rebreather.
// Besides the pattern it follows the life of up to five oxygen cells (CellLife), and a new intervention
// takes over the cell set-up of the last one.
// Split by concern: RebreatherServ.cpp (life, windows, toolbars), RebreatherServForm.cpp (field table, form
// states, cell life), RebreatherServList.cpp (columns, cells, colours), RebreatherCard.cpp (the card).

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/RebreatherLayout.h"

#include <QList>

#include <memory>

namespace Ui {
class Rebreather;
class RebreatherEdit;
class RebreatherCard;
} // namespace Ui

class RebreatherServ : public RegisterDocument {
    Q_OBJECT
public:
    static constexpr int kCells = 5;

    explicit RebreatherServ(QObject *parent = nullptr);
    ~RebreatherServ() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Rebreather"); }

    const QList<Rebreather> &rebreatherServicesArray() const { return _rebreatherServicesArray; }

    // ---- RebreatherServForm.cpp ----
    static std::span<const FormField> serviceFormFields();
    // Cell n (1 to 5) of the record in the form: its end of life and gauge, from the stored in-service date,
    // the date the form shows and the months of "cell life".
    void updateCellLife(int cell, qint64 months);

    // ---- RebreatherServList.cpp ----
    static QList<RecordColumn> serviceColumns();
    static QVariant serviceCell(const Rebreather &service, const QString &identifier);
    static std::optional<QColor> serviceCellColor(const QString &identifier);

protected:
    Names names() const override;
    Deviations deviations() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return serviceFormFields(); }
    QList<RecordColumn> columns() const override { return serviceColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    void connectForm() override;
    void refreshForm() override;
    void carryOverOnAdd() override;
    CardFrame cardFrame() const override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Rebreather> _rebreatherServicesArray;
    RegisterRecordsOf<Rebreather> _records;
    std::unique_ptr<Ui::Rebreather> _ui;
    std::unique_ptr<Ui::RebreatherEdit> _editUi;
    std::unique_ptr<Ui::RebreatherCard> _cardUi;
};
