#pragma once
// The equipment inventory: the register document of the localized type "Materiel", records Materiel. The
// pattern is the register library's; this class supplies the record array, the window files "Materiel",
// the form's field table with its switches and inspection gauge, the list's cells and colours, the card's
// lines, the four combo boxes and the list's drop target.
// Split by concern: InvMateriel.cpp (life, windows, toolbars, drops), InvMaterielForm.cpp (field table,
// form states and gauge), InvMaterielList.cpp (columns, cells, colours).

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/MaterielLayout.h"

#include <QList>

#include <memory>
#include <optional>

class QMimeData;

namespace Ui {
class Materiel;
class MaterielEdit;
class MaterielCard;
} // namespace Ui

class InvMateriel : public RegisterDocument {
    Q_OBJECT
public:
    // The pasteboard type the list accepts as a drop target.
    static const QString MovedRowsUTI;

    explicit InvMateriel(QObject *parent = nullptr);
    ~InvMateriel() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Materiel"); }

    const QList<Materiel> &inventaireDuMatos() const { return _inventaireDuMatos; }

    // ---- InvMateriel.cpp ----
    // Drops of MovedRowsUTI: no operation writes the type, so no drop would change the inventory; each
    // is refused.
    bool validateDrop(const QMimeData *data, int row);
    bool acceptDrop(const QMimeData *data, int row);

    // ---- InvMaterielForm.cpp ----
    static std::span<const FormField> equipmentFormFields();
    // The status words under the gauge: red over their first 27 characters once the item is out of date.
    static AttributedText inspectionStatus(const QString &text, bool outOfDate);
    // The form's gauge as the last refresh left it.
    double shownShare() const { return _shownShare; }

    // ---- InvMaterielList.cpp ----
    static QList<RecordColumn> equipmentColumns();
    static QVariant equipmentCell(const Materiel &item, const QString &identifier, const QDateTime &now);
    static std::optional<QColor> equipmentCellColor(const Materiel &item, const QString &identifier);

protected:
    Names names() const override;
    Deviations deviations() const override;
    CardFrame cardFrame() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return equipmentFormFields(); }
    QList<RecordColumn> columns() const override { return equipmentColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    std::span<const ReferenceCombo> referenceCombos() const override;
    void connectForm() override;
    void refreshForm() override;
    void blankedForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Materiel> _inventaireDuMatos;
    RegisterRecordsOf<Materiel> _records;
    std::unique_ptr<Ui::Materiel> _ui;
    std::unique_ptr<Ui::MaterielEdit> _editUi;
    std::unique_ptr<Ui::MaterielCard> _cardUi;
    double _shownShare = 0;
};
