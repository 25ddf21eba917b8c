#pragma once
// The structure directory (clubs and dive centres): the register document of type "Structures", records
// Structures. The pattern is the register library's; this class supplies the record array, the window files
// "Structures", the form's field table, the list's cells and colours, the card's lines and its toolbar choices.
// Split by concern: AdressesStruct.cpp (life, windows, toolbars), AdressesStructForm.cpp (field table, form
// states), AdressesStructList.cpp (columns, cells, colours), AdressesStructCard.cpp (card lines).

#include "directories/Structures.h"
#include "directories/StructuresLayout.h"
#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"

#include <QList>

#include <memory>

namespace Ui {
class Structures;
class StructuresEdit;
class StructuresCard;
} // namespace Ui

class AdressesStruct : public RegisterDocument {
    Q_OBJECT
public:
    explicit AdressesStruct(QObject *parent = nullptr);
    ~AdressesStruct() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Structures"); }

    const QList<Structures> &carnetAdressesStruct() const { return _carnetAdressesStruct; }

    // ---- AdressesStructForm.cpp ----
    static std::span<const FormField> structureFormFields();
    // The rating's word in the form: "N/A" at 0, then "Very bad" to "Very good".
    static QString ratingWord(int value);

    // ---- AdressesStructList.cpp ----
    static QList<RecordColumn> structureColumns();
    static QVariant structureCell(const Structures &structure, const QString &identifier);
    static std::optional<QColor> structureCellColor(const Structures &structure, const QString &identifier);

    // ---- AdressesStructCard.cpp ----
    static AttributedText structureBlock(const Structures &structure);

protected:
    Names names() const override;
    Deviations deviations() const override;
    CardFrame cardFrame() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return structureFormFields(); }
    QList<RecordColumn> columns() const override { return structureColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    void connectForm() override;
    void refreshForm() override;
    AttributedText cardBlock(int row) const override;

private:
    QList<Structures> _carnetAdressesStruct;
    RegisterRecordsOf<Structures> _records;
    std::unique_ptr<Ui::Structures> _ui;
    std::unique_ptr<Ui::StructuresEdit> _editUi;
    std::unique_ptr<Ui::StructuresCard> _cardUi;
};
