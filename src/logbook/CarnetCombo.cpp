// Logbook document: the form's combo boxes over the reference lists and the fixed pick lists.
#include "logbook/Carnet.h"

#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "settings/ReferenceLists.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QMainWindow>
#include <QStringListModel>

#include <memory>

namespace {

// Ties the edit window's combo boxes to the lists they offer, by the widget's object name. Names
// in kReferenceCombos draw on the shared ReferenceLists, six others on pick lists held in the
// document. setupComboBoxes() attaches the lists, and the end of an edit in a reference combo runs
// endEditingNamed(), which finds box and list again by name and hands both to ReferenceListOffer.
// The count and value lookups try the pick lists first, then the reference lists, and answer 0 or
// an empty string for an unknown box.
struct ReferenceCombo {
    const char *objectName;
    ReferenceList &(*list)();
};

// The twelve equip fields share the one sacDePlongee list. The table stores the accessor
// functions, not the lists, so no list is fetched until a lookup calls one.
const ReferenceCombo kReferenceCombos[] = {
    {"lieuField", ReferenceLists::tableauDesLieux},
    {"siteField", ReferenceLists::tableauDesSites},
    {"paysField", ReferenceLists::tableauDesPays},
    {"countryCodeField", ReferenceLists::countryCodeArray},
    {"palanqueeField", ReferenceLists::tableauDesPalanquees},
    {"epavesField", ReferenceLists::tableauDesEpaves},
    {"structureField", ReferenceLists::tableauDesStructures},
    {"ordinateurField", ReferenceLists::tableauDesOrdis},
    {"equip_1Field", ReferenceLists::sacDePlongee},
    {"equip_2Field", ReferenceLists::sacDePlongee},
    {"equip_3Field", ReferenceLists::sacDePlongee},
    {"equip_4Field", ReferenceLists::sacDePlongee},
    {"equip_5Field", ReferenceLists::sacDePlongee},
    {"equip_6Field", ReferenceLists::sacDePlongee},
    {"equip_7Field", ReferenceLists::sacDePlongee},
    {"equip_8Field", ReferenceLists::sacDePlongee},
    {"equip_9Field", ReferenceLists::sacDePlongee},
    {"equip_10Field", ReferenceLists::sacDePlongee},
    {"equip_11Field", ReferenceLists::sacDePlongee},
    {"equip_12Field", ReferenceLists::sacDePlongee},
};

// Only the space character counts: a value of tabs or line breaks is still offered.
QString trimmedSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// The result points at a member of this document and must not outlive it. nullptr means the name
// has no pick list, and the lookups then try the reference lists.
const QStringList *Carnet::pickListFor(const QString &objectName) const
{
    if (objectName == u"volumeBlocField" || objectName == u"volumeBloc_2Field")
        return &_plgVolumeBloc;
    if (objectName == u"pressionBlocField" || objectName == u"pressionBloc_2Field")
        return &_plgPressionBloc;
    if (objectName == u"decoSoftNameField")
        return &_plgDecoSoftName;
    if (objectName == u"decoAlgoTypeField")
        return &_plgDecoAlgoType;
    return nullptr;
}

ReferenceList *Carnet::referenceListFor(const QString &objectName)
{
    for (const ReferenceCombo &c : kReferenceCombos)
        if (objectName == QLatin1String(c.objectName))
            return &c.list();
    return nullptr;
}

int Carnet::numberOfItemsInComboBox(const QComboBox *box) const
{
    if (!box)
        return 0;
    if (const QStringList *pick = pickListFor(box->objectName()))
        return int(pick->size());
    if (ReferenceList *list = referenceListFor(box->objectName()))
        return list->count();
    return 0;
}

QString Carnet::comboBoxObjectValueForItemAtIndex(const QComboBox *box, int index) const
{
    // Qt's index -1, for no selection, ends here as an empty string.
    if (!box || index < 0)
        return {};
    // The upper bound is checked too: with 3 entries, index 2 gives the last one and index 3 an
    // empty string.
    if (const QStringList *pick = pickListFor(box->objectName()))
        return index < pick->size() ? pick->at(index) : QString();
    if (ReferenceList *list = referenceListFor(box->objectName()))
        return index < list->count() ? list->at(index) : QString();
    return {};
}

void Carnet::setupComboBoxes()
{
    if (!editWindow)
        return;
    for (const ReferenceCombo &c : kReferenceCombos) {
        auto *box = editWindow->findChild<QComboBox *>(QLatin1String(c.objectName));
        if (!box)
            continue;
        bindComboToList(box, &c.list());
        ReferenceList *list = &c.list();
        if (QLineEdit *edit = box->lineEdit())
            connect(edit, &QLineEdit::editingFinished, this, [this, box, list] { endEditingReferenceCombo(box, *list); });
    }
    for (const char *name : {"volumeBlocField", "volumeBloc_2Field", "pressionBlocField", "pressionBloc_2Field",
                             "decoSoftNameField", "decoAlgoTypeField"}) {
        auto *box = editWindow->findChild<QComboBox *>(QLatin1String(name));
        if (!box)
            continue;
        auto *model = new QStringListModel(*pickListFor(QLatin1String(name)), box);
        bindComboToList(box, model);
    }
}

void Carnet::bindComboToList(QComboBox *box, QAbstractItemModel *model)
{
    // The typed text belongs to the form; a change of the list must never replace it.
    const QString text = box->currentText();
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setModel(model);
    // The list may hold "Niolon" while the diver types "niolon": the typed text stays as typed.
    if (QCompleter *completer = box->completer()) {
        completer->setCaseSensitivity(Qt::CaseSensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
    }
    box->setCurrentIndex(-1);
    box->setEditText(text);
    // The list is shared by every open form. On its own, the combo box would put the list's first entry into
    // its field when an empty list gets one, another entry when the one it shows goes away, and nothing at
    // all after a reset: the field shows what the diver typed or chose, or what the loaded dive holds, until
    // one of them changes it. The handlers run after the combo box's own, which were connected first.
    auto kept = std::make_shared<QString>();
    const auto keep = [box, kept] { *kept = box->currentText(); };
    const auto restore = [box, kept] {
        if (box->currentIndex() == -1 && box->currentText() == *kept)
            return;
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
        box->setEditText(*kept);
    };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, box, keep);
    connect(model, &QAbstractItemModel::modelReset, box, restore);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, box, keep);
    connect(model, &QAbstractItemModel::rowsInserted, box, restore);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, box, keep);
    connect(model, &QAbstractItemModel::rowsRemoved, box, restore);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, box, keep);
    connect(model, &QAbstractItemModel::layoutChanged, box, restore);
}

void Carnet::endEditingReferenceCombo(QComboBox *box, ReferenceList &list)
{
    // The alert takes the focus away from the field, which ends its editing a second time.
    if (!box || _comboOfferOpen)
        return;
    // A field also loses the focus when its window is closed; the value then waits in the form, unoffered.
    if (!box->isVisible())
        return;
    const QString text = box->currentText();
    if (trimmedSpaces(text).isEmpty() || list.containsEntry(text))
        return;
    _comboOfferOpen = true;
    addItemFromComboBoxToArray(text, list);
    list.sortEntries();
    list.store();
    box->setCurrentIndex(-1);
    box->setEditText(text);
    _comboOfferOpen = false;
}

void Carnet::addItemFromComboBoxToArray(const QString &value, ReferenceList &list)
{
    const QString message = TextFormat::format(Strings::localized("Add item to ComboBox", "Main", "error !"), {value});
    const QStringList buttons = {Strings::localized("Yes", "Main", "error !"),
                                 Strings::localized("No", "Main", "error ! ")};
    if (Alert::confirm(message, buttons, {}, editWindow))
        list.append(value);
}

void Carnet::endEditingLieu() { endEditingNamed("lieuField"); }
void Carnet::endEditingSite() { endEditingNamed("siteField"); }
void Carnet::endEditingPays() { endEditingNamed("paysField"); }
void Carnet::endEditingCountryCode() { endEditingNamed("countryCodeField"); }
void Carnet::endEditingPalanquee() { endEditingNamed("palanqueeField"); }
void Carnet::endEditingEpaves() { endEditingNamed("epavesField"); }
void Carnet::endEditingStructure() { endEditingNamed("structureField"); }
void Carnet::endEditingOrdi() { endEditingNamed("ordinateurField"); }

void Carnet::endEditingEquipement(int n)
{
    if (n >= 1 && n <= 12)
        addItemToBag(editWindow ? editWindow->findChild<QComboBox *>(QStringLiteral("equip_%1Field").arg(n)) : nullptr);
}

void Carnet::addItemToBag(QComboBox *box)
{
    if (box)
        endEditingReferenceCombo(box, ReferenceLists::sacDePlongee());
}

void Carnet::endEditingNamed(const char *objectName)
{
    auto *box = editWindow ? editWindow->findChild<QComboBox *>(QLatin1String(objectName)) : nullptr;
    ReferenceList *list = referenceListFor(QLatin1String(objectName));
    if (box && list)
        endEditingReferenceCombo(box, *list);
}
