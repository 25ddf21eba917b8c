#pragma once
// The personal documents file: the register document of the localized type "Divers documents", records
// DiversDocs. The pattern is the register library's; this class supplies the record array, the window files
// "Documents", the form's field table with its scanned copy, the list's cells and colours and its toolbar
// choices. It builds no synthesis card: the card window shows what its window file gives it.

#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"
#include "registers/DiversDocsLayout.h"

#include <QList>

#include <memory>

namespace Ui {
class Documents;
class DocumentsEdit;
class DocumentsCard;
} // namespace Ui

class DiversDocuments : public RegisterDocument {
    Q_OBJECT
public:
    explicit DiversDocuments(QObject *parent = nullptr);
    ~DiversDocuments() override;

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Documents"); }

    const QList<DiversDocs> &inventaireDesDocs() const { return _inventaireDesDocs; }

    QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override;

    static std::span<const FormField> docFormFields();
    static QList<RecordColumn> docColumns();
    static QVariant docCell(const DiversDocs &doc, const QString &identifier);
    // The bundle's "noPhoto" image, which a document made from a blank form keeps as its copy.
    static QByteArray noPhoto();

protected:
    Names names() const override;
    Deviations deviations() const override;
    RegisterRecords &records() override { return _records; }
    void loadWindowFiles(Windows &windows) override;
    std::span<const FormField> formFields() const override { return docFormFields(); }
    QList<RecordColumn> columns() const override { return docColumns(); }
    QVariant cellValue(int row, const QString &identifier) const override;
    void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const override;
    void connectForm() override;
    void refreshForm() override;

private:
    QList<DiversDocs> _inventaireDesDocs;
    RegisterRecordsOf<DiversDocs> _records;
    std::unique_ptr<Ui::Documents> _ui;
    std::unique_ptr<Ui::DocumentsEdit> _editUi;
    std::unique_ptr<Ui::DocumentsCard> _cardUi;
};
