#pragma once
// The list editors: one small tool window per reference list (the countries editor holds two),
// showing the process-wide list model itself, so an entry added here shows at once in every combo
// box and an entry added by a combo box shows at once here. Every change is written back whole.
// The sixteen editors are one design; each is a row of kinds().
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ReferenceList;

class ComboListController : public QWidget {
    Q_OBJECT
public:
    // One list shown by an editor, with the names of its controls and actions.
    struct Section {
        ReferenceList &(*list)();
        const char *tableView;
        const char *field;
        const char *countField;
        const char *addAction;
        const char *deleteAction;
        const char *titleKey;     // heading over the table, table "Main"
    };
    struct Kind {
        const char *className;    // the editor's name in the design: ComboLieuController, ...
        const char *opener;       // the menu target's slot
        const char *windowFile;   // the tool window's name, under which its frame is kept
        bool reloadsOnOpening;    // the lists that other registers own are read again from the store
        const char *titleKey;     // window title, table "Main"
        QList<Section> sections;
    };

    static const QList<Kind> &kinds();
    static const Kind *kindForOpener(const QString &opener);

    explicit ComboListController(const Kind &kind, QWidget *parent = nullptr);

    const Kind &kind() const { return _kind; }

    // The add and delete actions of one section (addLieu, deleteLieu, ...).
    void addItem(int section);
    void deleteItems(int section);
    // The same, by the action's name; false when no section has it.
    bool performAction(const QString &action);

    void showWindow(QObject *sender = nullptr);

private:
    struct Controls {
        QListView *table = nullptr;
        QLineEdit *field = nullptr;
        QLabel *count = nullptr;
    };
    QWidget *buildSection(int section);
    void updateCount(int section);

    const Kind &_kind;
    QList<Controls> _controls;
};
