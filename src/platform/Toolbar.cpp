#include "platform/Toolbar.h"

#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/ToolbarCustomizationDialog.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

namespace {
// The toolbars that exist now, entered by the constructor and removed by the destructor, so
// setItemIdentifiers() can reach those in other windows.
QList<Toolbar *> &liveToolbars()
{
    static QList<Toolbar *> list;
    return list;
}

// Shows a view that belongs to its window (a search field) on the tool bar, and gives it back
// to its window when the item goes, instead of deleting it with the tool bar.
class ViewAction : public QWidgetAction {
public:
    // The view's parent at this moment is the home it returns to, so the action has to be made
    // before the view moves to the tool bar.
    ViewAction(QWidget *view, QObject *parent) : QWidgetAction(parent), _view(view), _home(view->parentWidget()) {}
    // Needed besides deleteWidget(): once the base destructor runs, the override below is no
    // longer called, and the view would be deleted along with its holder.
    ~ViewAction() override { giveBack(); }

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        if (!_view)
            return nullptr;
        auto *holder = new QWidget(parent);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(_view);
        // giveBack() hides the view, so after a rebuild it would stay invisible without this.
        _view->show();
        return holder;
    }
    void deleteWidget(QWidget *widget) override
    {
        // The view has to leave the holder first, because deleting the holder deletes its
        // children.
        giveBack();
        QWidgetAction::deleteWidget(widget);
    }

private:
    void giveBack()
    {
        if (_view && _view->parentWidget() != _home) {
            _view->hide();
            _view->setParent(_home);
        }
    }
    QPointer<QWidget> _view;
    QPointer<QWidget> _home;
};

// An empty stretch of the tool bar: it takes up spare width when flexible, else is 16 pixels wide.
class SpaceAction : public QWidgetAction {
public:
    SpaceAction(bool flexible, QObject *parent) : QWidgetAction(parent), _flexible(flexible) {}

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        auto *space = new QWidget(parent);
        if (_flexible)
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            space->setFixedWidth(16);
        return space;
    }

private:
    bool _flexible;
};
} // namespace

ToolbarItem::ToolbarItem(const QString &itemIdentifier, QObject *parent)
    : QObject(parent), _identifier(itemIdentifier)
{
}

ToolbarItem::~ToolbarItem() = default;

// The item keeps the value for the next rebuild and passes it to the action if it is already on a
// bar. The other setters that touch _qAction work the same way.
void ToolbarItem::setLabel(const QString &label)
{
    _label = label;
    if (_qAction)
        _qAction->setText(label);
    emit changed();
}

void ToolbarItem::setToolTip(const QString &toolTip)
{
    _toolTip = toolTip;
    if (_qAction)
        _qAction->setToolTip(toolTip);
    emit changed();
}

void ToolbarItem::setImage(const QIcon &image)
{
    _image = image;
    if (_qAction)
        _qAction->setIcon(image);
    emit changed();
}

void ToolbarItem::setImageNamed(const QString &name)
{
    _imageName = name;
    const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
    setImage(QIcon(QFile::exists(svg) ? svg : QStringLiteral(":/images/%1.png").arg(name)));
}

void ToolbarItem::trigger()
{
    // Tested here as well as by the action, since trigger() can be called directly.
    if (_enabled && _action)
        _action();
}

void ToolbarItem::setView(QWidget *view)
{
    _view = view;
    // Both limits take the current size, so the view keeps that size on the bar unless
    // setMinSize() or setMaxSize() changes them before the rebuild. A null view leaves the old
    // limits.
    if (view) {
        _minSize = view->size();
        _maxSize = view->size();
    }
}

void ToolbarItem::setEnabled(bool enabled)
{
    // validateVisibleItems() calls this each time the event loop goes idle; without the early
    // return, changed() would be emitted every time even though nothing changed.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_qAction)
        _qAction->setEnabled(enabled);
    if (_view)
        _view->setEnabled(enabled);
    emit changed();
}

Toolbar::Toolbar(const QString &identifier, QObject *parent) : QObject(parent), _identifier(identifier)
{
    liveToolbars().append(this);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Toolbar::validateVisibleItems);
}

Toolbar::~Toolbar()
{
    // The bar belongs to the window and may outlive this object. Clearing it here, before the
    // items are destroyed, sends embedded views back to their window.
    liveToolbars().removeAll(this);
    if (_toolBar)
        _toolBar->clear();
}

QString Toolbar::separatorItemIdentifier() { return QStringLiteral("ToolbarSeparatorItem"); }
QString Toolbar::spaceItemIdentifier() { return QStringLiteral("ToolbarSpaceItem"); }
QString Toolbar::flexibleSpaceItemIdentifier() { return QStringLiteral("ToolbarFlexibleSpaceItem"); }
QString Toolbar::customizeItemIdentifier() { return QStringLiteral("ToolbarCustomizeToolbarItem"); }

bool Toolbar::isStandardItemIdentifier(const QString &id)
{
    return id == separatorItemIdentifier() || id == spaceItemIdentifier() || id == flexibleSpaceItemIdentifier()
        || id == customizeItemIdentifier();
}

QString Toolbar::configurationKey(const QString &identifier)
{
    return QStringLiteral("Toolbar Configuration ") + identifier;
}

void Toolbar::attachToWindow(QMainWindow *window)
{
    if (!window)
        return;
    // The bar is made once; a later call reuses it and only rebuilds its items.
    if (!_toolBar) {
        _toolBar = new QToolBar(window);
        _toolBar->setObjectName(_identifier);
        _toolBar->setMovable(false);
        _toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        _toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(_toolBar, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
            // Read when the menu is asked for, so customization can be switched on or off after
            // attaching.
            if (!_allowsUserCustomization)
                return;
            QMenu menu;
            menu.addAction(Strings::localized("Customize Toolbar…", "Main", "Customize Toolbar…"), this, [this] { runCustomizationPalette(_toolBar); });
            menu.exec(_toolBar->mapToGlobal(at));
        });
    }
    window->addToolBar(Qt::TopToolBarArea, _toolBar);

    QStringList arrangement;
    // Kept apart from the list itself, because a saved empty arrangement is a valid choice and
    // must not bring back the default set.
    bool restored = false;
    if (_autosaves && Defaults::standard().hasValue(configurationKey(_identifier))) {
        arrangement = Defaults::standard().stringArrayForKey(configurationKey(_identifier));
        restored = true;
    }
    if (!restored && _delegate)
        arrangement = _delegate->toolbarDefaultItemIdentifiers(this);
    // Not saved, so a toolbar nobody has customized keeps following the delegate's default set.
    rebuild(arrangement, false);
}

std::unique_ptr<ToolbarItem> Toolbar::makeItem(const QString &id)
{
    if (isStandardItemIdentifier(id)) {
        auto item = std::make_unique<ToolbarItem>(id);
        if (id == customizeItemIdentifier()) {
            item->setLabel(Strings::localized("Customize", "Main", "Customize"));
            item->setPaletteLabel(Strings::localized("Customize", "Main", "Customize"));
            item->setToolTip(Strings::localized("Customize Toolbar", "Main", "Customize Toolbar"));
            item->setAction([this] { runCustomizationPalette(_toolBar); });
        } else if (id == separatorItemIdentifier()) {
            item->setPaletteLabel(Strings::localized("Separator", "Main", "Separator"));
        } else if (id == spaceItemIdentifier()) {
            item->setPaletteLabel(Strings::localized("Space", "Main", "Space"));
        } else {
            item->setPaletteLabel(Strings::localized("Flexible Space", "Main", "Flexible Space"));
        }
        return item;
    }
    if (!_delegate)
        return nullptr;
    return _delegate->toolbarItemForIdentifier(this, id, true);
}

void Toolbar::rebuild(const QStringList &itemIdentifiers, bool save)
{
    // The order matters: each action is a child of its item, so the bar is emptied before the
    // items and their actions go.
    if (_toolBar)
        _toolBar->clear();
    _items.clear();
    for (const QString &id : itemIdentifiers) {
        std::unique_ptr<ToolbarItem> item = makeItem(id);
        // A dropped identifier also disappears from what is saved, since itemIdentifiers() reads
        // the items: with X unknown, A, X, B is stored as A, B.
        if (!item)
            continue;
        item->_toolbar = this;
        _items.push_back(std::move(item));
    }
    if (_toolBar) {
        for (const auto &item : _items) {
            QAction *action = nullptr;
            const QString &id = item->itemIdentifier();
            if (id == separatorItemIdentifier()) {
                action = new QAction(item.get());
                action->setSeparator(true);
            } else if (id == spaceItemIdentifier() || id == flexibleSpaceItemIdentifier()) {
                action = new SpaceAction(id == flexibleSpaceItemIdentifier(), item.get());
            } else if (item->view()) {
                action = new ViewAction(item->view(), item.get());
                item->view()->setMinimumSize(item->minSize());
                item->view()->setMaximumSize(item->maxSize());
            } else {
                action = new QAction(item->image(), item->label(), item.get());
                action->setToolTip(item->toolTip());
                ToolbarItem *raw = item.get();
                // The item is the connection's context, so the connection ends with it and raw
                // cannot dangle.
                connect(action, &QAction::triggered, raw, [raw] { raw->trigger(); });
            }
            action->setObjectName(id);
            action->setEnabled(item->isEnabled());
            item->_qAction = action;
            _toolBar->addAction(action);
        }
    }
    if (save)
        saveConfiguration();
    // Comes after the actions exist, so the delegate's answers reach them before itemsChanged() is
    // emitted.
    validateVisibleItems();
    emit itemsChanged();
}

void Toolbar::saveConfiguration() const
{
    if (_autosaves)
        Defaults::standard().setStringArray(configurationKey(_identifier), itemIdentifiers());
}

QStringList Toolbar::itemIdentifiers() const
{
    QStringList ids;
    for (const auto &item : _items)
        ids.append(item->itemIdentifier());
    return ids;
}

QList<ToolbarItem *> Toolbar::items() const
{
    QList<ToolbarItem *> list;
    for (const auto &item : _items)
        list.append(item.get());
    return list;
}

ToolbarItem *Toolbar::itemWithIdentifier(const QString &itemIdentifier) const
{
    // With duplicates, such as several spaces, the first one is returned.
    for (const auto &item : _items)
        if (item->itemIdentifier() == itemIdentifier)
            return item.get();
    return nullptr;
}

void Toolbar::setItemIdentifiers(const QStringList &itemIdentifiers)
{
    rebuild(itemIdentifiers, true);
    // Every window of this toolbar shows the same arrangement.
    if (!_autosaves)
        return;
    // Taken after the rebuild, so unknown identifiers are already gone. The other toolbars are
    // rebuilt without saving, as the shared key has just been written, and each makes its items
    // through its own delegate.
    const QStringList kept = this->itemIdentifiers();
    for (Toolbar *other : std::as_const(liveToolbars()))
        if (other != this && other->_identifier == _identifier && other->_autosaves)
            other->rebuild(kept, false);
}

void Toolbar::removeItemAtIndex(int index)
{
    QStringList ids = itemIdentifiers();
    if (index < 0 || index >= ids.size())
        return;
    ids.removeAt(index);
    setItemIdentifiers(ids);
}

void Toolbar::validateVisibleItems()
{
    if (!_delegate)
        return;
    for (const auto &item : _items) {
        // The delegate did not make the standard items, so it is not asked about them and their
        // enabled state is left alone.
        if (isStandardItemIdentifier(item->itemIdentifier()))
            continue;
        item->setEnabled(_delegate->validateToolbarItem(item.get()));
    }
}

void Toolbar::runCustomizationPalette(QWidget *parent)
{
    ToolbarCustomizationDialog dialog(this, parent);
    // Cancelling leaves the arrangement, the saved copy and the other toolbars untouched.
    if (dialog.exec() == QDialog::Accepted)
        setItemIdentifiers(dialog.itemIdentifiers());
}
