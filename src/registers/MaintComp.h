#pragma once
// The compressor maintenance log: the register document of type "Compresseur", records Compresseur. The
// pattern is the register library's; this class supplies the record array, the window files "Compresseur",
// the form's field table and enabling, the list's cells and colours, and the card.
// Split by concern: MaintComp.cpp (life, windows, toolbars), MaintCompForm.cpp (field table, form states),
// MaintCompList.cpp (columns, cells, colours), CompresseurCard.cpp (the card).

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/CompresseurLayout.h"

#include <QList>

#include <memory>

namespace Ui {
class Compresseur;
class CompresseurEdit;
class CompresseurCard;
} // namespace Ui

class MaintComp : public RegisterDocument {
    Q_OBJECT
public:
    explicit MaintComp(QObject *parent = nullptr);
    ~MaintComp() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Compresseur"); }

    const QList<Compresseur> &tableauDesMaintenances() const { return _tableauDesMaintenances; }

    // ---- MaintCompForm.cpp ----
    static std::span<const FormField> serviceFormFields();
    // An analysis as typed: "-", or a whole part below -1, is "not measured" (-1); otherwise the decimal value.
    static float analysisFromText(const QString &text);

    // ---- MaintCompList.cpp ----
    static QList<RecordColumn> serviceColumns();
    static QVariant serviceCell(const Compresseur &service, const QString &identifier);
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
    CardFrame cardFrame() const override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Compresseur> _tableauDesMaintenances;
    RegisterRecordsOf<Compresseur> _records;
    std::unique_ptr<Ui::Compresseur> _ui;
    std::unique_ptr<Ui::CompresseurEdit> _editUi;
    std::unique_ptr<Ui::CompresseurCard> _cardUi;
};
