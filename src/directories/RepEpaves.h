#pragma once
// The wreck directory: the register document of type "Epaves", records Epaves. The pattern is the register
// library's; this class supplies the record array, the window files "Epaves", the form's field table, the
// list's cells and colours, the card's lines and the two combo boxes.
// Split by concern: RepEpaves.cpp (life, windows), RepEpavesForm.cpp (field table, form states),
// RepEpavesList.cpp (columns, cells, colours).

#include "directories/Epaves.h"
#include "directories/EpavesLayout.h"
#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"

#include <QList>

#include <memory>

namespace Ui {
class Epaves;
class EpavesEdit;
class EpavesCard;
} // namespace Ui

class RepEpaves : public RegisterDocument {
    Q_OBJECT
public:
    explicit RepEpaves(QObject *parent = nullptr);
    ~RepEpaves() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Epaves"); }

    const QList<Epaves> &repertoireDesEpaves() const { return _repertoireDesEpaves; }

    // ---- RepEpavesForm.cpp ----
    static std::span<const FormField> wreckFormFields();
    void getOrientationSliderValue();

    // ---- RepEpavesList.cpp ----
    static QList<RecordColumn> wreckColumns();
    // What a list cell shows and its text colour, for one wreck.
    static QVariant wreckCell(const Epaves &wreck, const QString &identifier);
    static std::optional<QColor> wreckCellColor(const Epaves &wreck, const QString &identifier);

protected:
    Names names() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return wreckFormFields(); }
    QList<RecordColumn> columns() const override { return wreckColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    std::span<const ReferenceCombo> referenceCombos() const override;
    void connectForm() override;
    void refreshForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Epaves> _repertoireDesEpaves;
    RegisterRecordsOf<Epaves> _records;
    std::unique_ptr<Ui::Epaves> _ui;
    std::unique_ptr<Ui::EpavesEdit> _editUi;
    std::unique_ptr<Ui::EpavesCard> _cardUi;
};
