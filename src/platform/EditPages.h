#pragma once
// A paged edit window: a main window whose pages stand in a stack, each page with the size its window file
// gives it. A move to a page resizes the window to that page, keeping the window's top-left corner and holding
// it to the screen; what the screen cannot hold scrolls, so that the window's own buttons stay within reach.
// Every page carries a row of page buttons, "pageButton_<row>_<page>"; each row shows the page on show.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QMainWindow;
class QStackedWidget;

class EditPages : public QObject {
    Q_OBJECT
public:
    // Takes each page's size before anything lays the pages out afresh, puts the window's central widget in a
    // scroll area ("editPagesScroll"), adds a blank view ("blankView") to the stack and shows page 1.
    EditPages(QMainWindow *window, QStackedWidget *stack, const QList<QWidget *> &pages, QObject *parent = nullptr);

    int pageCount() const { return int(_pages.size()); }
    // 1-based; an invalid size out of range.
    QSize pageSize(int page) const;
    // 1-based; 0 while no page is on show (the blank view, during a move).
    int currentPage() const;
    // Shows a page (1-based) at its own size, or at its content's least size when that is larger, and marks the
    // page buttons; false, and nothing moves, out of range.
    bool goTo(int page);
    // Puts the keyboard focus into the first field of the page on show (a button is no field), its text
    // selected, as Tab would. onlyIfAway: only when the window's focus is not in one of that page's fields.
    void focusFirstField(bool onlyIfAway = false);
    // Gives a page (1-based) its own size again, once the window's bars have settled their height.
    void resizeToPage(int page);
    // Resizes the window so that its pages get size, as far as the screen's free area holds it with the frame.
    void resizeWindowToSize(const QSize &size);
    // Calls go with the target page when a button named format.arg(row).arg(target) is clicked, for every row
    // and target page the window has.
    void connectPageButtons(const QString &format, const std::function<void(int)> &go);
    // Ctrl+PgDown and Ctrl+PgUp in the window call go with the next or the previous page, as in a tab widget.
    void connectPageKeys(const std::function<void(int)> &go);

private:
    void sizeByCurrentPage(int current);
    QSize shownSize(int page) const;
    QPointer<QMainWindow> _window;
    QPointer<QStackedWidget> _stack;
    QList<QPointer<QWidget>> _pages;
    QList<QSize> _sizes;
    QPointer<QWidget> _scroll;   // the scroll area that holds the central widget
    QPointer<QWidget> _blankView;
};
