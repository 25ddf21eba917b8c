// The edit form's combo boxes over the reference lists and the fixed pick lists.
#include "logbook/CarnetCombos.h"

#include "platform/widgets/ComboBox.h"
#include "settings/ReferenceListOffer.h"
#include "settings/ReferenceLists.h"

#include <QMainWindow>
#include <QPointer>

namespace {

// Fills the edit window's combo boxes and handles the end of editing in those backed by a shared
// reference list. Boxes are found by object name: a table pairs some names with reference lists,
// and pickListFor pairs others with fixed texts built in the constructor. setupComboBoxes runs
// once the window exists and leaves handlers in the boxes that call back into this object, so it
// must stay alive and in place while they can fire. When editing ends, the box and its list are
// looked up again by name, then handed to ReferenceListOffer.
struct ReferenceCombo {
    const char *objectName;
    ReferenceList &(*list)();
};

// Holds the accessor functions, not the lists, so a list is fetched only when a lookup or the
// setup calls c.list(). The twelve equipment fields name the same accessor: an entry added through
// one is offered by the others too.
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

} // namespace

CarnetCombos::CarnetCombos()
{
    // Kept as texts in numeric order; sorting them as strings would put "10" before "2".
    _plgVolumeBloc = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                      QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                      QStringLiteral("15"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                      QStringLiteral("24"), QStringLiteral("30"), QStringLiteral("33"), QStringLiteral("36")};
    _plgPressionBloc = {QStringLiteral("176"), QStringLiteral("200"), QStringLiteral("207"),
                        QStringLiteral("232"), QStringLiteral("300")};
    // The leading "..." is an ordinary item, counted and returned at index 0 like the rest.
    _plgDecoSoftName = {QStringLiteral("..."), QStringLiteral("Abyss"), QStringLiteral("Decoplanner"),
                        QStringLiteral("GAP-Diveplanner"), QStringLiteral("MultiDeco"),
                        QStringLiteral("V Planner"), QStringLiteral("Z Planner")};
    _plgDecoAlgoType = {QStringLiteral("..."), QStringLiteral("BühlmannB-GF"), QStringLiteral("BühlmannC-GF"),
                        QStringLiteral("MF11F6"), QStringLiteral("RGBM"), QStringLiteral("VPM-A"),
                        QStringLiteral("VPM-B"), QStringLiteral("VPM-B/E"), QStringLiteral("ZHL16-B"),
                        QStringLiteral("ZHL16-C"), QStringLiteral("ZHL16-C + GF")};
}

// Names are compared exactly, case included. The pointer returned is to a member, so it is valid
// only as long as this object.
const QStringList *CarnetCombos::pickListFor(const QString &objectName) const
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

// Null means the name is not in the table; callers test for it before using the list.
ReferenceList *CarnetCombos::referenceListFor(const QString &objectName)
{
    for (const ReferenceCombo &c : kReferenceCombos)
        if (objectName == QLatin1String(c.objectName))
            return &c.list();
    return nullptr;
}

// An unknown box and an empty list both give 0.
int CarnetCombos::numberOfItemsInComboBox(const QComboBox *box) const
{
    if (!box)
        return 0;
    if (const QStringList *pick = pickListFor(box->objectName()))
        return int(pick->size());
    if (ReferenceList *list = referenceListFor(box->objectName()))
        return list->count();
    return 0;
}

// An index past the end gives an empty string: with the five pressures, index 3 returns "232" and
// index 5 returns nothing.
QString CarnetCombos::comboBoxObjectValueForItemAtIndex(const QComboBox *box, int index) const
{
    if (!box || index < 0)
        return {};
    if (const QStringList *pick = pickListFor(box->objectName()))
        return index < pick->size() ? pick->at(index) : QString();
    if (ReferenceList *list = referenceListFor(box->objectName()))
        return index < list->count() ? list->at(index) : QString();
    return {};
}

void CarnetCombos::setupComboBoxes(QMainWindow *editWindow)
{
    if (!editWindow)
        return;
    // A form without one of these fields is accepted: the missing box is skipped and the others
    // are still set up.
    for (const ReferenceCombo &c : kReferenceCombos) {
        auto *box = editWindow->findChild<ComboBox *>(QLatin1String(c.objectName));
        if (!box)
            continue;
        // The list is shared by every open form, and each follows its changes at once.
        box->setItemsModel(&c.list());
        box->setCompletes(true);
        const QString name = QLatin1String(c.objectName);
        // Becomes null once the window is destroyed, so a late call of the handler finds no box
        // and does nothing.
        const QPointer<QMainWindow> window(editWindow);
        box->setEndEditingHandler([this, window, name](ComboBox *) { endEditingNamed(window, name); },
                                  ComboBox::EndEditing::AfterAnyChange);
    }
    // A name added here needs its branch in pickListFor too, because the provider below
    // dereferences the result unchecked.
    for (const char *name : {"volumeBlocField", "volumeBloc_2Field", "pressionBlocField", "pressionBloc_2Field",
                             "decoSoftNameField", "decoAlgoTypeField"}) {
        auto *box = editWindow->findChild<ComboBox *>(QLatin1String(name));
        if (!box)
            continue;
        const QStringList *pick = pickListFor(QLatin1String(name));
        // Captures the pointer, not the texts: each call copies the member list as it then stands.
        box->setItemsProvider([pick] { return *pick; });
        box->setCompletes(true);
    }
}

void CarnetCombos::endEditingNamed(QMainWindow *editWindow, const QString &objectName)
{
    auto *box = editWindow ? editWindow->findChild<ComboBox *>(objectName) : nullptr;
    ReferenceList *list = referenceListFor(objectName);
    if (box && list)
        endEditingReferenceCombo(*box, *list);
}

// isVisible() is also false when a parent of the field is hidden, not only the field itself.
void CarnetCombos::endEditingReferenceCombo(ComboBox &box, ReferenceList &list)
{
    // A field also loses the focus when its window is closed; the value then waits in the form, unoffered.
    ReferenceListOffer::endEditing(box, list, ReferenceListOffer::kLogbookTexts, !box.isVisible());
}
