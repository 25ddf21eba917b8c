#include "settings/ReferenceListOffer.h"

#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/widgets/ComboBox.h"
#include "settings/ReferenceList.h"

namespace ReferenceListOffer {

namespace {
// The alert takes the focus from the field, and from the next one the user tabbed into: neither end of
// editing may ask again while it is up.
bool offerOpen = false;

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

bool ask(const QString &value, ReferenceList &list, const Texts &texts, QWidget *parent)
{
    const QString message =
        TextFormat::format(Strings::localized("Add item to ComboBox", "Main", texts.messageFallback), {value});
    const QStringList buttons = {
        texts.yesFallback ? Strings::localized("Yes", "Main", texts.yesFallback) : QStringLiteral("Yes"),
        Strings::localized("No", "Main", texts.noFallback)};
    if (!Alert::confirm(message, buttons, {}, parent))
        return false;
    list.append(value);
    return true;
}

Outcome endEditing(ComboBox &box, ReferenceList &list, const Texts &texts, bool windowGoing)
{
    if (offerOpen || windowGoing)
        return Outcome::Skipped;
    // The emptiness test takes the trimmed text; the lookup, the offer and the entry keep it as typed.
    const QString text = box.stringValue();
    if (trimmedSpaces(text).isEmpty() || list.containsEntry(text))
        return Outcome::Known;
    offerOpen = true;
    ask(text, list, texts, box.window());
    list.sortEntries();
    list.store();
    box.reloadData();
    offerOpen = false;
    return Outcome::Offered;
}

} // namespace ReferenceListOffer
