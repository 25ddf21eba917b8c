// Personal documents file: life, names, the window files "Documents", the form, the list and the toolbars.
#include "registers/DiversDocuments.h"

#include "platform/AttributedText.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"
#include "registers/DiversDocsLayout.h"

#include "ui_Documents.h"
#include "ui_DocumentsCard.h"
#include "ui_DocumentsEdit.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QPalette>

namespace {

using K = FormControlKind;

const char *const kTypeKeys[] = {"TableView attestation", "TableView certification", "TableView certifMed",
                                 "TableView facture",     "TableView licence",       "TableView autre"};

QVariant placeholderCopy() { return DiversDocuments::noPhoto(); }

} // namespace

DiversDocuments::DiversDocuments(QObject *parent)
    : RegisterDocument(QLatin1String(DiversDocs::kClassName), parent),
      _records(_inventaireDesDocs, DiversDocsLayout::keyValue())
{
}

DiversDocuments::~DiversDocuments()
{
    deleteWindows();
}

QString DiversDocuments::documentTypeName()
{
    return Strings::localized("Divers documents", "Main", "error !");
}

QByteArray DiversDocuments::noPhoto()
{
    QFile file(QStringLiteral(":/images/noPhoto.png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RegisterDocument::Names DiversDocuments::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("docTableViewWindowToolbar"),
            QStringLiteral("docEditWindowToolbar"),
            QStringLiteral("addDoc"),
            QStringLiteral("deleteDoc"),
            QString(),
            QStringLiteral("Documents")};
}

RegisterDocument::Deviations DiversDocuments::deviations() const
{
    // Add keeps the new row selected, so what is typed after it reaches the new document.
    Deviations d;
    d.buildsCard = false;
    return d;
}

std::span<const FormField> DiversDocuments::docFormFields()
{
    static const FormField table[] = {
        {"typeDocPopUp", K::Popup, "type"},
        {"titreField", K::Text, "titre"},
        {"emetteurField", K::Text, "emetteur"},
        {"dateField", K::Date, "date"},
        {"renouvelerSwitch", K::Switch, "renouveler"},
        {"dateRenouvellementField", K::Date, "dateRenouvellement"},
        // A blank form's copy is the placeholder image itself, and a record made from it keeps that image.
        {"photocopyView", K::Image, "photocopy", nullptr, nullptr, placeholderCopy},
        {"notesField", K::Text, "notes"},
    };
    return table;
}

void DiversDocuments::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Documents>();
    _ui->setupUi(w.list);
    w.table = _ui->_docsTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::DocumentsEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3};
    for (int tag = 0; tag < int(std::size(kTypeKeys)); ++tag)
        _editUi->typeDocPopUp->addItemWithTag(Strings::localized(kTypeKeys[tag], "Documents", "error !"), tag);
    _editUi->photocopyView->setPlaceholder(QImage(QStringLiteral(":/images/noPhoto.png")));

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::DocumentsCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->repertoireField;
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

void DiversDocuments::connectForm()
{
    if (auto *s = control<Switch>("renouvelerSwitch"))
        connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
    if (editWindow())
        if (auto *b = editWindow()->findChild<QAbstractButton *>(QStringLiteral("photocopyButton")))
            connect(b, &QAbstractButton::clicked, this, [this] {
                if (auto *view = control<ImageView>("photocopyView"))
                    view->chooseFile();
            });
}

void DiversDocuments::refreshForm()
{
    auto *renew = control<Switch>("renouvelerSwitch");
    if (auto *picker = control<DatePicker>("dateRenouvellementField"))
        picker->setEnabled(renew && renew->state() == 1);
}

QList<RecordColumn> DiversDocuments::docColumns()
{
    struct Spec {
        const char *identifier;
        const char *title;
        int width;
        const char *dateFormat;
    };
    const Spec specs[] = {
        {"type", "Column Type", 130, nullptr},
        {"titre", "Column Title", 200, nullptr},
        {"emetteur", "Column Issuer", 160, nullptr},
        {"date", "Column Date", 90, "dd/MM/yyyy"},
        {"dateRenouvellement", "Column Renewal", 90, "dd/MM/yyyy"},
    };
    QList<RecordColumn> columns;
    for (const Spec &s : specs) {
        RecordColumn c(QLatin1String(s.identifier), Strings::localized(s.title, "Documents", "error !"),
                       s.dateFormat ? QString::fromLatin1(s.dateFormat) : QString());
        c.width = s.width;
        columns.append(c);
    }
    return columns;
}

QVariant DiversDocuments::docCell(const DiversDocs &doc, const QString &id)
{
    if (id == u"type") {
        if (doc.type < 0 || doc.type >= int(std::size(kTypeKeys)))
            return doc.type;
        return Strings::localized(kTypeKeys[doc.type], "Documents", "error !");
    }
    return DiversDocsLayout::keyValue().value(doc, id);
}

QVariant DiversDocuments::cellValue(int row, const QString &identifier) const
{
    return row >= 0 && row < _inventaireDesDocs.size() ? docCell(_inventaireDesDocs[row], identifier) : QVariant();
}

void DiversDocuments::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row >= 0 && row < _inventaireDesDocs.size() && identifier == u"titre")
        appearance.textColor = Colors::named(NamedColor::SystemBrown);
}

std::unique_ptr<ToolbarItem> DiversDocuments::toolbarItemForIdentifier(Toolbar *toolbar, const QString &identifier,
                                                                       bool willBeInserted)
{
    if (identifier == u"saveDocument")
        return nullptr;
    return RegisterDocument::toolbarItemForIdentifier(toolbar, identifier, willBeInserted);
}

QStringList DiversDocuments::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    const bool edit = toolbar == editToolbar() || (toolbar && toolbar->identifier() == names().editToolbar);
    // Neither toolbar offers the list print; the edit toolbar allows an insert item that no factory builds.
    if (edit)
        return {QStringLiteral("addDoc"), QStringLiteral("insertDoc"), QStringLiteral("blankFields"),
                QStringLiteral("synthese"), Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                Toolbar::flexibleSpaceItemIdentifier()};
    return {QStringLiteral("addDoc"), QStringLiteral("deleteDoc"), QStringLiteral("synthese"),
            Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
            Toolbar::flexibleSpaceItemIdentifier()};
}

QStringList DiversDocuments::toolbarDefaultItemIdentifiers(Toolbar *toolbar)
{
    QStringList ids = toolbarAllowedItemIdentifiers(toolbar);
    ids.removeAll(QStringLiteral("insertDoc"));
    return ids;
}
