#pragma once
// A read-only view of an AttributedText that lays out and paints only the paragraphs it shows, so a card
// of hundreds of thousands of lines shows at once. Its text can be selected with the mouse and copied.
// Text without a colour of its own is drawn in the palette's text colour on the palette's base.

#include "platform/AttributedText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

#include <memory>

class QTextDocument;

class AttributedTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit AttributedTextView(QWidget *parent = nullptr);
    ~AttributedTextView() override;

    // Replaces the whole text and shows its top.
    void setText(const AttributedText &text);
    const AttributedText &text() const { return _text; }
    bool isEmpty() const { return _text.isEmpty(); }
    // The characters as a text view gives them: every paragraph break (and line separator) a "\n".
    QString toPlainText() const;
    // The whole text as a document in the view's font, laid out as the print lays out its pieces. The view
    // itself keeps none.
    std::unique_ptr<QTextDocument> toTextDocument() const;

    bool hasSelection() const { return _selectionAnchor != _selectionCursor; }
    QString selectedText() const;
    // The character position under a point of the viewport (a paragraph break counts as one character).
    qsizetype positionAt(const QPoint &viewportPoint);

public slots:
    void copy();
    void selectAll();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Paragraphs;

    void relayout();
    void settle();
    void settleOnce();
    void setSelection(qsizetype anchor, qsizetype cursor);
    void extendSelectionTo(const QPoint &viewportPoint);
    void publishSelection();

    AttributedText _text;
    std::unique_ptr<Paragraphs> _p;
    qsizetype _selectionAnchor = 0;
    qsizetype _selectionCursor = 0;
    bool _selecting = false;
    bool _settling = false;
    bool _settleAgain = false;
    QPoint _lastMouse;
    QBasicTimer _autoScroll;
    QBasicTimer _tripleClick;
    qsizetype _tripleClickPosition = -1;
};
