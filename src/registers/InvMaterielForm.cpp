// Equipment inventory: the form's field table, its switches' visibility rules and the inspection gauge.
#include "registers/InvMateriel.h"

#include "platform/Clock.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicator.h"
#include "platform/widgets/LevelIndicatorCell.h"
#include "platform/widgets/Switch.h"
#include "registers/Gauges.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalBlocker>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// The blank of an inspection or test date: a date so far back that no interval starts before it.
QVariant blankInspectionDate() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0)); }
QVariant one() { return 1; }
// Text rather than a number, because the rows that use these two blanks are text controls.
QVariant oneText() { return QStringLiteral("1"); }
QVariant zeroText() { return QStringLiteral("0"); }

// In the order of the blank form; the record is built from the same rows. The card number's blank
// depends on the inventory and comes from blankedForm().
const FormField kFields[] = {
    {"matosNoField", K::Text, "matosNo"},
    {"typeMatosField", K::Text, "typeMatos"},
    {"marqueMatosField", K::Text, "marqueMatos"},
    {"serieMatosField", K::Text, "serieMatos"},
    {"dateAchatField", K::Date, "dateAchat"},
    {"quantiteMatosField", K::Text, "quantiteMatos", typedInt, numberText, oneText},
    {"prixMatosField", K::Text, "prixMatos"},
    {"factureSwitch", K::Switch, "factureMatos"},
    {"lieuAchatMatosField", K::Text, "lieuAchatMatos"},
    {"equipStatePopUp", K::Popup, "equipState"},
    {"lastRevisionField", K::Date, "lastRevision", nullptr, nullptr, blankInspectionDate},
    {"nextRevisionField", K::Date, "nextRevision", nullptr, nullptr, blankInspectionDate},
    {"tankMakerField", K::Text, "tankMaker"},
    // The test dates blank as the inspection dates do, so a new item never keeps the last item's dates.
    {"firstRequalificationField", K::Date, "firstRequalificationDate", nullptr, nullptr, blankInspectionDate},
    {"lastRequalificationField", K::Date, "lastRequalification", nullptr, nullptr, blankInspectionDate},
    {"nextRequalificationField", K::Date, "nextRequalification", nullptr, nullptr, blankInspectionDate},
    {"noInspectionSwitch", K::Switch, "noInspection", nullptr, nullptr, one},
    {"blocSwitch", K::Switch, "bloc"},
    {"tivSwitch", K::Switch, "tiv"},
    {"noTIVField", K::Text, "noTIV"},
    {"nomTIVField", K::Text, "nomTIV"},
    {"valveRefField", K::Text, "valveRef"},
    {"resultTIVPopUp", K::Popup, "resultTIV"},
    {"capaciteField", K::Text, "capaciteBloc", typedFloat, numberText, zeroText},
    {"pressionServiceField", K::Text, "pressionService", typedInt, numberText, zeroText},
    {"pressionEpreuveField", K::Text, "pressionEpreuve", typedInt, numberText, zeroText},
    {"notesMatosField", K::Text, "notesMatos"},
};

// Shown while blocSwitch is on. Controls are found by these strings, so a renamed control must be
// renamed here too; setShown silently skips a name it can't find.
const char *const kTankControls[] = {"firstRequalificationField", "lastRequalificationField", "nextRequalificationField",
                                     "capaciteField", "pressionServiceField", "pressionEpreuveField"};
// These need both blocSwitch and tivSwitch.
const char *const kVisualInspectionControls[] = {"noTIVField", "nomTIVField", "valveRefField"};

} // namespace

std::span<const FormField> InvMateriel::equipmentFormFields()
{
    return kFields;
}

AttributedText InvMateriel::inspectionStatus(const QString &text, bool outOfDate)
{
    // A text of 40 characters gives a red piece of 27 and a plain piece of 13. One of 20 gives a
    // single red piece, since left() returns the whole text when it is shorter, and the size test
    // keeps an empty second piece out.
    AttributedText status;
    if (!outOfDate) {
        status.append(text);
        return status;
    }
    status.append(text.left(27), TextAttributes::colored(NamedColor::Red));
    if (text.size() > 27)
        status.append(text.mid(27));
    return status;
}

void InvMateriel::blankedForm()
{
    // The proposed number comes from the count of records, not from the card numbers stored: with
    // 4 records the form shows 5.
    form()->show(QStringLiteral("matosNoField"), QString::number(recordCount() + 1));
}

void InvMateriel::connectForm()
{
    // These switches decide which controls are visible, and the two dates below feed the gauge, so
    // a change to one of them calls refresh(). A control that isn't found is left unconnected.
    for (const char *name : {"noInspectionSwitch", "blocSwitch", "tivSwitch"})
        if (auto *s = control<Switch>(name))
            connect(s, &QAbstractButton::toggled, this, [this] { refresh(); });
    for (const char *name : {"lastRevisionField", "nextRevisionField"})
        if (auto *d = control<DatePicker>(name))
            connect(d, &DatePicker::dateValueChanged, this, [this] { refresh(); });
    if (tableModel()) {
        tableModel()->setDropHandling(
            {MovedRowsUTI}, [this](const QMimeData *data, int row) { return validateDrop(data, row); },
            [this](const QMimeData *data, int row) { return acceptDrop(data, row); });
        // The delegate is installed only if the gauge column was found and the table exists.
        const int gauge = tableModel()->columnForIdentifier(QStringLiteral("progress"));
        // The view does not take ownership of a column delegate, so the table is passed as its
        // parent and deletes it. The figures 100, 80 and 100 are also those of the form's gauge;
        // change both together.
        if (gauge >= 0 && recordTable())
            recordTable()->setItemDelegateForColumn(gauge, new LevelIndicatorCell(100, 80, 100, recordTable()));
    }
}

// Works in a fixed order: first it corrects the switches, then it sets visibility from the
// corrected states, and last it computes the share that the gauge, the percentage and the status
// words have in common.
void InvMateriel::refreshForm()
{
    auto *noInspection = control<Switch>("noInspectionSwitch");
    auto *bloc = control<Switch>("blocSwitch");
    auto *tiv = control<Switch>("tivSwitch");
    auto *last = control<DatePicker>("lastRevisionField");
    auto *next = control<DatePicker>("nextRevisionField");
    // The rules below read all five controls, so nothing is changed unless each of them exists.
    if (!noInspection || !bloc || !tiv || !last || !next)
        return;
    // A control and the label beside it come and go together.
    const auto setShown = [this](const char *name, bool shown) {
        if (QWidget *w = form()->control(QLatin1String(name)))
            w->setVisible(shown);
        // The label is found by name, the control's name plus "Label": capaciteField goes with
        // capaciteFieldLabel.
        if (auto *label = editWindow()->findChild<QLabel *>(QLatin1String(name) + QLatin1String("Label")))
            label->setVisible(shown);
    };
    const bool none = noInspection->isChecked();
    if (none) {
        // An item without periodic inspection is never a tank; this is no choice of the user's.
        const QSignalBlocker quietBloc(bloc), quietTiv(tiv);
        // Both switches are connected to refresh() in connectForm, so without the blockers a
        // change here would start another refresh inside this one.
        bloc->setChecked(false);
        tiv->setChecked(false);
    }
    setShown("blocSwitch", !none);
    setShown("tivSwitch", !none && bloc->isChecked());
    setShown("lastRevisionField", !none);
    setShown("nextRevisionField", !none);
    for (const char *name : kTankControls)
        setShown(name, bloc->isChecked());
    // Turning blocSwitch off hides tivSwitch but leaves it checked, so testing tivSwitch alone
    // would keep these fields visible for an item that is no tank.
    for (const char *name : kVisualInspectionControls)
        setShown(name, bloc->isChecked() && tiv->isChecked());

    // Kept in the member so that shownShare() returns the same value the form displays.
    _shownShare = Gauges::formShare(last->dateValue(), next->dateValue(), Clock::now(), none);
    if (auto *gauge = editWindow()->findChild<LevelIndicator *>(QStringLiteral("tempsProgress")))
        gauge->setDoubleValue(_shownShare);
    auto *percent = editWindow()->findChild<QLabel *>(QStringLiteral("pourcentageRevField"));
    auto *status = editWindow()->findChild<QLabel *>(QStringLiteral("delaiDepasseField"));
    if (percent)
        percent->setText(Numbers::formatDouble(QStringLiteral("%.0f %%"), _shownShare));
    if (status) {
        // Tests the unrounded share, while the label rounds it: 99.6 is shown as "100 %" but does
        // not yet count as out of date.
        const bool outOfDate = _shownShare >= 100;
        const QString text = Strings::localized(outOfDate ? "Out of date" : "Elapsed time", "Materiel", "\r\rerror ! ");
        QString html;
        const AttributedText words = inspectionStatus(text, outOfDate);
        // Each piece is escaped because the label reads its text as HTML; a "<" or "&" in a
        // translation would otherwise be taken for markup.
        for (const AttributedText::Piece &piece : words.pieces())
            html += piece.attributes.color
                        ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                              .arg(piece.attributes.color->name(), piece.text.toHtmlEscaped())
                        : piece.text.toHtmlEscaped();
        // Set explicitly, since text without a colour span has no tag. Automatic detection could
        // then take it for plain text and show an escape such as "&amp;" literally.
        status->setTextFormat(Qt::RichText);
        status->setText(html);
    }
}
