#pragma once
// The preferences window: six panes chosen from its toolbar, a control for every preference key,
// Save (every key the window writes, in its order), Reset (the reset values, then Save), and the
// actions that tell the open logbooks what to refresh. A tool window: made on first use, kept
// until the application quits.
#include "platform/Toolbar.h"

#include <QMainWindow>
#include <QSet>
#include <QSize>

class QLineEdit;
struct PreferenceBinding;
class QStackedWidget;
class Toolbar;

class Preferences : public QMainWindow, public ToolbarDelegate {
    Q_OBJECT
public:
    explicit Preferences(QWidget *parent = nullptr);
    ~Preferences() override;

    // The window file's name, under which the window keeps its frame.
    static QString windowFileName() { return QStringLiteral("Preferences"); }

    void showWindow(QObject *sender = nullptr);

    // A control of the window by its outlet name.
    QWidget *outlet(const QString &name) const;
    // The pane shown (1 to 6), and the size each pane had in the window file.
    int currentPane() const { return _currentPane; }
    QSize paneSize(int pane) const;

    // Enables the dependent controls and loads the six fields that the window reads back itself.
    void updateUI();
    // Resizes the window around a new pane size, keeping its top edge in place.
    void resizeWindowToSize(const QSize &paneSize);

    // ToolbarDelegateCategory (PreferencesToolbar.cpp)
    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *toolbar, const QString &itemIdentifier,
                                                          bool willBeInsertedIntoToolbar) override;
    QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override;
    bool validateToolbarItem(ToolbarItem *item) override;
    Toolbar *toolbar() const { return _toolbar; }

public slots:
    void savePrefs(QObject *sender = nullptr);
    void resetPreferences(QObject *sender = nullptr);
    void updateInterface(QObject *sender = nullptr);
    void updateTableViewNotification(QObject *sender = nullptr);
    void updateColumnsTableViewNotification(QObject *sender = nullptr);
    void updateEditDiveNotification(QObject *sender = nullptr);
    void updateProfileNotification(QObject *sender = nullptr);
    void updateDecoNotification(QObject *sender = nullptr);
    void updateRebreatherNotification(QObject *sender = nullptr);

    void goView_1(QObject * = nullptr) { goView(1); }
    void goView_2(QObject * = nullptr) { goView(2); }
    void goView_3(QObject * = nullptr) { goView(3); }
    void goView_4(QObject * = nullptr) { goView(4); }
    void goView_5(QObject * = nullptr) { goView(5); }
    void goView_6(QObject * = nullptr) { goView(6); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void awakeFromNib();
    void setupToolbarPrefs();
    void goView(int pane);
    void connectControls();
    void controlChanged(const PreferenceBinding &binding, QObject *sender);
    void runRefresh(const PreferenceBinding &binding, QObject *sender);
    void writeControl(const PreferenceBinding &binding);
    void loadControl(const PreferenceBinding &binding);
    void loadBoundControls();
    void commitBoundFields();
    void writeFields(std::initializer_list<const char *> outlets);
    template <typename T> T *control(const char *name) const;

    QStackedWidget *_panes = nullptr;
    QWidget *blankView = nullptr;
    QWidget *_view[6] = {};
    QSize _viewSize[6];
    QWidget *_buttons = nullptr;
    Toolbar *_toolbar = nullptr;
    int _currentPane = 1;
    // Fields the window reloads from the store itself that hold a typed value not yet written:
    // a reload must not put the stored value over it, so the next Save writes what was typed.
    QSet<QLineEdit *> _pendingEdits;
};
