#pragma once
// What a form does when the user ends editing a combo box over a reference list with a value the
// list lacks: it offers the value for the list and, whatever the answer, sorts the list, stores it
// whole under its key and reloads the combo box. The logbook and every register ask through here;
// each keeps the texts its own windows have always shown.
#include <QString>

class ComboBox;
class QWidget;
class ReferenceList;

namespace ReferenceListOffer {

// Fallbacks of the alert's texts in table "Main"; a null Yes fallback shows the literal "Yes".
struct Texts {
    const char *messageFallback;
    const char *yesFallback;
    const char *noFallback;
};
inline constexpr Texts kLogbookTexts{"error !", "error !", "error ! "};
inline constexpr Texts kRegisterTexts{"\r\rerror ! ", nullptr, "\r\rerror ! "};

enum class Outcome {
    Skipped,   // the window is going, or another offer is open: nothing looked at
    Known,     // empty once spaces are trimmed, or already listed: nothing asked, nothing stored
    Offered,   // asked; the list is sorted and stored whatever the answer
};

// The steps at the end of editing `box`. `windowGoing` is the caller's own test of a closing window,
// whose field loses the focus too: its value then waits in the form, unoffered.
Outcome endEditing(ComboBox &box, ReferenceList &list, const Texts &texts, bool windowGoing);

// The offer itself: the alert, and on the first button the value appended as typed. True when accepted.
bool ask(const QString &value, ReferenceList &list, const Texts &texts, QWidget *parent);

} // namespace ReferenceListOffer
