#pragma once
// The firm directory: the register document of type "Entreprises", records Entreprises. The pattern is the
// register library's; this class supplies the record array, the window files "Entreprises", the form's field
// table, the list's cells and colours, the card's lines, the activity combo box and its toolbar choices.
// Split by concern: AdressesEts.cpp (life, windows, toolbars), AdressesEtsForm.cpp (field table, form states),
// AdressesEtsList.cpp (columns, cells, colours), AdressesEtsCard.cpp (card lines).

#include "directories/Entreprises.h"
#include "directories/EntreprisesLayout.h"
#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"

#include <QList>

#include <memory>

namespace Ui {
class Entreprises;
class EntreprisesEdit;
class EntreprisesCard;
} // namespace Ui

class AdressesEts : public RegisterDocument {
    Q_OBJECT
public:
    explicit AdressesEts(QObject *parent = nullptr);
    ~AdressesEts() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Entreprises"); }

    const QList<Entreprises> &carnetAdressesEts() const { return _carnetAdressesEts; }

    // ---- AdressesEtsForm.cpp ----
    static std::span<const FormField> firmFormFields();

    // ---- AdressesEtsList.cpp ----
    static QList<RecordColumn> firmColumns();
    static QVariant firmCell(const Entreprises &firm, const QString &identifier);
    // now: the moment the list is drawn.
    static std::optional<QColor> firmCellColor(const Entreprises &firm, const QString &identifier, const QDateTime &now);

    // ---- AdressesEtsCard.cpp ----
    static AttributedText firmBlock(const Entreprises &firm);

protected:
    Names names() const override;
    Deviations deviations() const override;
    CardFrame cardFrame() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return firmFormFields(); }
    QList<RecordColumn> columns() const override { return firmColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    std::span<const ReferenceCombo> referenceCombos() const override;
    void connectForm() override;
    void refreshForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Entreprises> _carnetAdressesEts;
    RegisterRecordsOf<Entreprises> _records;
    std::unique_ptr<Ui::Entreprises> _ui;
    std::unique_ptr<Ui::EntreprisesEdit> _editUi;
    std::unique_ptr<Ui::EntreprisesCard> _cardUi;
};
