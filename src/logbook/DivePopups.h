#pragma once
// The entries of the edit form's coded popups and radio groups: each entry's tag is the code the record
// stores. Kept here rather than in the window file, so the form logic knows which codes have an entry.

#include <QList>
#include <QString>

struct PopupEntry {
    int tag;
    const char *text;       // a key of the string table "Carnet", or the text itself when `literal`
    bool literal;
};

namespace DivePopups {

// Entries of the popup with that outlet name, in display order; empty for an unknown name.
const QList<PopupEntry> &entries(const QString &outlet);
// Every coded popup's outlet name.
const QList<QString> &outlets();

bool hasTag(const QString &outlet, int tag);
// The entry's display text (looked up in "Carnet" with the fallback "error !" unless literal).
QString title(const PopupEntry &entry);
// The title of the entry with that tag; empty when none.
QString titleForTag(const QString &outlet, int tag);

} // namespace DivePopups
