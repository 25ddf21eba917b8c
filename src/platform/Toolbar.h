#pragma once
// A window's toolbar whose items are built by its owner (the delegate) from item identifiers,
// with allowed and default sets, an enabling rule run after every refresh, user customization
// and the arrangement saved under the toolbar's identifier, shared by every toolbar of that id.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QToolBar>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class Toolbar;

class ToolbarItem : public QObject {
    Q_OBJECT
public:
    explicit ToolbarItem(const QString &itemIdentifier, QObject *parent = nullptr);
    ~ToolbarItem() override;

    QString itemIdentifier() const { return _identifier; }
    QString label() const { return _label; }
    void setLabel(const QString &label);
    QString paletteLabel() const { return _paletteLabel; }
    void setPaletteLabel(const QString &label) { _paletteLabel = label; }
    QString toolTip() const { return _toolTip; }
    void setToolTip(const QString &toolTip);
    QIcon image() const { return _image; }
    void setImage(const QIcon &image);
    // The bundle's named image: ":/images/<name>.png" (or .svg when that exists).
    void setImageNamed(const QString &name);
    QString imageName() const { return _imageName; }
    // Run when the item is clicked, only while it is enabled.
    void setAction(std::function<void()> action) { _action = std::move(action); }
    bool hasAction() const { return bool(_action); }
    void trigger();
    // An item that shows a widget of the window (a search field) instead of a button. The view is
    // not owned; its size at the time it is set is kept as minimum and maximum size.
    void setView(QWidget *view);
    QWidget *view() const { return _view; }
    QSize minSize() const { return _minSize; }
    QSize maxSize() const { return _maxSize; }
    void setMinSize(const QSize &size) { _minSize = size; }
    void setMaxSize(const QSize &size) { _maxSize = size; }

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    Toolbar *toolbar() const { return _toolbar; }
    // The action the item shows as on its window's tool bar (null before it is shown).
    QAction *qAction() const { return _qAction; }

signals:
    void changed();

private:
    friend class Toolbar;
    QString _identifier;
    QString _label;
    QString _paletteLabel;
    QString _toolTip;
    QIcon _image;
    QString _imageName;
    std::function<void()> _action;
    QPointer<QWidget> _view;
    QSize _minSize;
    QSize _maxSize;
    bool _enabled = true;
    Toolbar *_toolbar = nullptr;
    QAction *_qAction = nullptr;
};

class ToolbarDelegate {
public:
    virtual ~ToolbarDelegate() = default;
    // A new item for the identifier, or null for an identifier the owner does not know.
    virtual std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *toolbar,
                                                                  const QString &itemIdentifier,
                                                                  bool willBeInsertedIntoToolbar) = 0;
    virtual QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) = 0;
    virtual QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) = 0;
    // Whether the item is enabled; asked for every item after every refresh.
    virtual bool validateToolbarItem(ToolbarItem *item) { (void)item; return true; }
};

class Toolbar : public QObject {
    Q_OBJECT
public:
    explicit Toolbar(const QString &identifier, QObject *parent = nullptr);
    ~Toolbar() override;

    // The standard items, made by the toolbar itself.
    static QString separatorItemIdentifier();
    static QString spaceItemIdentifier();
    static QString flexibleSpaceItemIdentifier();
    static QString customizeItemIdentifier();
    static bool isStandardItemIdentifier(const QString &itemIdentifier);

    QString identifier() const { return _identifier; }
    void setDelegate(ToolbarDelegate *delegate) { _delegate = delegate; }
    ToolbarDelegate *delegate() const { return _delegate; }
    void setAllowsUserCustomization(bool allows) { _allowsUserCustomization = allows; }
    bool allowsUserCustomization() const { return _allowsUserCustomization; }
    void setAutosavesConfiguration(bool autosaves) { _autosaves = autosaves; }
    bool autosavesConfiguration() const { return _autosaves; }

    // Builds the items (the saved arrangement when there is one and autosave is on, otherwise
    // the default set) and puts the tool bar on the window.
    void attachToWindow(QMainWindow *window);
    QToolBar *toolBar() const { return _toolBar; }

    // The current arrangement, standard items included.
    QStringList itemIdentifiers() const;
    QList<ToolbarItem *> items() const;
    ToolbarItem *itemWithIdentifier(const QString &itemIdentifier) const;
    // Replaces the arrangement; identifiers the delegate gives no item for are left out. Saves it
    // (when autosave is on) and brings every other toolbar of the same identifier into line.
    void setItemIdentifiers(const QStringList &itemIdentifiers);
    void removeItemAtIndex(int index);

    // Asks the delegate about every item. Also runs by itself whenever the application has
    // handled its pending events, as the refresh of the window ends.
    void validateVisibleItems();

    // The customization dialog (add, remove, reorder, default set), modal.
    void runCustomizationPalette(QWidget *parent = nullptr);

    // The user-defaults key the arrangement is saved under.
    static QString configurationKey(const QString &identifier);

signals:
    void itemsChanged();

private:
    void rebuild(const QStringList &itemIdentifiers, bool save);
    void saveConfiguration() const;
    std::unique_ptr<ToolbarItem> makeItem(const QString &itemIdentifier);

    QString _identifier;
    ToolbarDelegate *_delegate = nullptr;
    bool _allowsUserCustomization = false;
    bool _autosaves = false;
    QPointer<QToolBar> _toolBar;
    std::vector<std::unique_ptr<ToolbarItem>> _items;
};
