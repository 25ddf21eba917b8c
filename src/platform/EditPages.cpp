#include "platform/EditPages.h"

#include "platform/WindowFrames.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

EditPages::EditPages(QMainWindow *window, QStackedWidget *stack, const QList<QWidget *> &pages, QObject *parent)
    : QObject(parent), _window(window), _stack(stack)
{
    for (QWidget *page : pages) {
        _pages.append(page);
        _sizes.append(page ? page->size() : QSize());
    }
    if (!_stack)
        return;
    // The sizes above are taken first: the scroll area lays the pages out afresh.
    if (_window && _window->centralWidget()) {
        auto *scroll = new QScrollArea(_window);
        scroll->setObjectName(QStringLiteral("editPagesScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // No stop of its own in the tab order: the field that takes the focus is scrolled into view.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(_window->takeCentralWidget());
        _window->setCentralWidget(scroll);
        _scroll = scroll;
    }
    connect(_stack, &QStackedWidget::currentChanged, this, &EditPages::sizeByCurrentPage);
    // Shown while the window is resized, so that neither the page left nor the page to come holds it.
    _blankView = new QWidget(_stack);
    _blankView->setObjectName(QStringLiteral("blankView"));
    _stack->addWidget(_blankView);
    if (!_pages.isEmpty() && _pages.first())
        _stack->setCurrentWidget(_pages.first());
    sizeByCurrentPage(_stack->currentIndex());
    resizeToPage(1);
}

QSize EditPages::pageSize(int page) const
{
    return _sizes.value(page - 1);
}

int EditPages::currentPage() const
{
    if (!_stack)
        return 0;
    for (int i = 0; i < _pages.size(); ++i)
        if (_pages[i] && _pages[i] == _stack->currentWidget())
            return i + 1;
    return 0;
}

bool EditPages::goTo(int page)
{
    if (!_stack || page < 1 || page > pageCount() || !_pages[page - 1])
        return false;
    if (_blankView)
        _stack->setCurrentWidget(_blankView);
    resizeWindowToSize(shownSize(page));
    _stack->setCurrentWidget(_pages[page - 1]);
    // Every page has its own row of page buttons; each row shows the page on show, not the one last clicked.
    // Buttons of one row that exclude each other refuse to be unchecked; checking the page's own frees them.
    QWidget *const root = _window ? static_cast<QWidget *>(_window) : _stack.data();
    for (int row = 1; row <= pageCount(); ++row)
        for (int target = 1; target <= pageCount(); ++target)
            if (auto *b = root->findChild<QAbstractButton *>(QStringLiteral("pageButton_%1_%2").arg(row).arg(target)))
                b->setChecked(target == page);
    // The page button pressed lies on the page just left: typing goes on in the new page's fields.
    focusFirstField();
    return true;
}

namespace {
bool isField(const QWidget *w, const QWidget *page)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled()
        && w->isVisibleTo(page) && page->isAncestorOf(w) && !qobject_cast<const QPushButton *>(w)
        && !qobject_cast<const QToolButton *>(w);
}
} // namespace

void EditPages::focusFirstField(bool onlyIfAway)
{
    const int page = currentPage();
    QWidget *view = page > 0 ? _pages[page - 1].data() : nullptr;
    if (!view)
        return;
    if (onlyIfAway && _window)
        if (QWidget *focus = _window->focusWidget())
            if (isField(focus, view) || (focus->focusProxy() && view->isAncestorOf(focus)))
                return;
    for (QWidget *w = view->nextInFocusChain(); w && w != view; w = w->nextInFocusChain())
        if (isField(w, view)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void EditPages::resizeToPage(int page)
{
    // The window's bars (a toolbar added since, a status bar) take their height from the window, not the page.
    if (_window && _window->layout())
        _window->layout()->activate();
    resizeWindowToSize(shownSize(page));
}

QSize EditPages::shownSize(int page) const
{
    // A page whose content outgrew its size in the window file is shown whole while the screen has room;
    // only what the screen cannot hold scrolls.
    const QWidget *view = _pages.value(page - 1);
    return view ? pageSize(page).expandedTo(view->minimumSizeHint()) : pageSize(page);
}

void EditPages::resizeWindowToSize(const QSize &size)
{
    QWidget *const holder = _scroll ? _scroll.data() : _stack.data();
    if (!_window || !holder || !size.isValid())
        return;
    // The window keeps its top-left corner (Qt's own rule for a resize); the pages get the size asked for,
    // as far as the screen holds it with the window's frame. What the screen cannot hold scrolls.
    const QSize chrome = _window->size() - holder->size();
    QSize wanted = size + chrome;
    if (const QScreen *screen = _window->screen()) {
        const QSize frame = _window->frameGeometry().size() - _window->size();
        // Before the window manager has framed the window, allow for a title bar and borders.
        const QSize margins = frame.isEmpty() ? QSize(8, 38) : frame;
        wanted = wanted.boundedTo(screen->availableGeometry().size() - margins);
    }
    _window->resize(wanted);
    // A taller page grows the window downward from its corner: the window then moves up as far as needed to
    // keep its whole frame on the screen.
    if (_window->isVisible())
        WindowFrames::keepOnScreen(_window);
}

void EditPages::connectPageButtons(const QString &format, const std::function<void(int)> &go)
{
    if (!_window)
        return;
    for (int row = 1; row <= pageCount(); ++row)
        for (int target = 1; target <= pageCount(); ++target)
            if (auto *b = _window->findChild<QAbstractButton *>(format.arg(row).arg(target)))
                connect(b, &QAbstractButton::clicked, this, [go, target] { go(target); });
}

void EditPages::connectPageKeys(const std::function<void(int)> &go)
{
    if (!_window)
        return;
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &[key, step] : keys) {
        auto *shortcut = new QShortcut(key, _window);
        shortcut->setObjectName(step > 0 ? QStringLiteral("nextPageShortcut") : QStringLiteral("previousPageShortcut"));
        connect(shortcut, &QShortcut::activated, this, [this, go, step = step] {
            const int target = currentPage() + step;
            if (target >= 1 && target <= pageCount())
                go(target);
        });
    }
}

void EditPages::sizeByCurrentPage(int current)
{
    // Only the page on show may hold the window open: a smaller page is not kept at the largest one's size.
    // The window's minimum follows at once, so that the resize of a page move is not held back by the page
    // shown before.
    if (!_stack)
        return;
    for (int i = 0; i < _stack->count(); ++i) {
        const QSizePolicy::Policy policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        _stack->widget(i)->setSizePolicy(policy, policy);
    }
    _stack->updateGeometry();
    if (_window && _window->layout())
        _window->layout()->activate();
}
