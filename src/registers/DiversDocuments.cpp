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

namespace {

using K = FormControlKind;

// Indexed by DiversDocs::type, 0 to 5. The same index is the tag of the form's pop-up item, so
// reordering these keys would relabel documents already stored.
const char *const kTypeKeys[] = {"TableView attestation", "TableView certification", "TableView certifMed",
                                 "TableView facture",     "TableView licence",       "TableView autre"};

QVariant placeholderCopy() { return DiversDocuments::noPhoto(); }

} // namespace

// The records adapter is set up over the document's own list and the key table. The list is
// declared before the adapter in the class, so it is constructed first and destroyed last; keep
// that order.
DiversDocuments::DiversDocuments(QObject *parent)
    : RegisterDocument(QLatin1String(DiversDocs::kClassName), parent),
      _records(_inventaireDesDocs, DiversDocsLayout::keyValue())
{
}

DiversDocuments::~DiversDocuments()
{
    // Done here and not left to the base class: when the base destructor runs, this class's list,
    // records adapter and Ui objects are already gone.
    deleteWindows();
}

QString DiversDocuments::documentTypeName()
{
    return Strings::localized("Divers documents", "Main", "error !");
}

// Reads the image resource again on each call. If it cannot be opened the result is a null array,
// which in the photocopy field means no scan.
QByteArray DiversDocuments::noPhoto()
{
    QFile file(QStringLiteral(":/images/noPhoto.png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RegisterDocument::Names DiversDocuments::names() const
{
    // Filled by position, so the strings must follow the order of the members of Names.
    // toolbarAllowedItemIdentifiers() compares toolbar identifiers with the edit toolbar's name
    // given here.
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
    d.listOffersSave = false;
    d.buildsCard = false;
    return d;
}

std::span<const FormField> DiversDocuments::docFormFields()
{
    // Each row ties a control's object name in the window file to a key of DiversDocsLayout;
    // renaming either side alone breaks the link. The table is static because the returned span
    // only points at it.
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
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_docsTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    // The tag is the type number itself, so the pop-up works with the stored value and not with
    // its translated text: tag 3 gets the label for "TableView facture", and type 3 is an invoice.
    for (int tag = 0; tag < int(std::size(kTypeKeys)); ++tag)
        _editUi->typeDocPopUp->addItemWithTag(Strings::localized(kTypeKeys[tag], "Documents", "error !"), tag);
    // This is the same resource that noPhoto() returns as file bytes; here it is only the picture
    // the view falls back on.
    _editUi->photocopyView->setPlaceholder(QImage(QStringLiteral(":/images/noPhoto.png")));

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->repertoireField;
}

void DiversDocuments::connectForm()
{
    if (auto *s = control<Switch>("renouvelerSwitch"))
        connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
    // The button is found by its object name. Without the window or the button nothing is
    // connected, and the image view is looked up only at the click.
    if (editWindow())
        if (auto *b = editWindow()->findChild<QAbstractButton *>(QStringLiteral("photocopyButton")))
            connect(b, &QAbstractButton::clicked, this, [this] {
                if (auto *view = control<ImageView>("photocopyView"))
                    view->chooseFile();
            });
}

// The renewal date can be edited only while the switch state is 1; a missing switch counts as off.
// The date is not cleared, so switching off and on again keeps it.
void DiversDocuments::refreshForm()
{
    auto *renew = control<Switch>("renouvelerSwitch");
    if (auto *picker = control<DatePicker>("dateRenouvellementField"))
        picker->setEnabled(renew && renew->state() == 1);
}

QList<RecordColumn> DiversDocuments::docColumns()
{
    static const ColumnSpec specs[] = {
        {"type", "Column Type", 130},
        {"titre", "Column Title", 200},
        {"emetteur", "Column Issuer", 160},
        {"date", "Column Date", 90, "dd/MM/yyyy"},
        {"dateRenouvellement", "Column Renewal", 90, "dd/MM/yyyy"},
    };
    return columnsFrom(specs, "Documents");
}

QVariant DiversDocuments::docCell(const DiversDocs &doc, const QString &id)
{
    // A type outside 0 to 5 is shown as its bare number, which also keeps the index inside the key
    // table: 2 gives the label for "TableView certifMed", 6 gives 6.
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

QStringList DiversDocuments::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    // Recognised by pointer or by identifier, so a toolbar that is not the one editToolbar()
    // returns still gets the edit choices if it bears that name.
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
    // Leaves out the one item that no factory builds. The list toolbar's choices do not contain
    // it, so for that toolbar nothing changes.
    ids.removeAll(QStringLiteral("insertDoc"));
    return ids;
}
