#include "platform/AttributedTextView.h"

#include "platform/Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// Heights are kept in 1/64 pixel, the text engine's own unit, so that summing hundreds of thousands of
// them loses nothing.
using Units = qint64;
constexpr Units kUnit = 64;
Units units(qreal pixels) { return qRound64(pixels * kUnit); }
// The document's own margin, so that the view and the printed page place the text alike.
constexpr int kMarginPixels = 4;
constexpr Units kMargin = kMarginPixels * kUnit;
// Layouts kept for paragraphs that have scrolled away; their heights stay known without them.
constexpr size_t kKeptLayouts = 2000;

bool isBreak(char16_t c)
{
    // What the text document makes a new paragraph of.
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == 0xfdd0 || c == 0xfdd1;
}

// As a text view gives its text: every break and line separator a "\n", a no-break space a space.
QString plain(QString text)
{
    for (QChar &c : text) {
        if (isBreak(c.unicode()) || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    return text;
}

// Sums of paragraph heights (a Fenwick tree): the top of any paragraph and the paragraph at any height
// in logarithmic time, and one paragraph's height corrected as cheaply once it is laid out.
class Heights {
public:
    void reset(std::vector<Units> heights)
    {
        _h = std::move(heights);
        const size_t n = _h.size();
        _tree.assign(n + 1, 0);
        _total = 0;
        for (size_t i = 1; i <= n; ++i) {
            _tree[i] += _h[i - 1];
            _total += _h[i - 1];
            if (const size_t up = i + (i & (~i + 1)); up <= n)
                _tree[up] += _tree[i];
        }
        _step = 1;
        while (_step * 2 <= n)
            _step *= 2;
    }
    void set(int i, Units height)
    {
        const Units delta = height - _h[size_t(i)];
        if (delta == 0)
            return;
        _h[size_t(i)] = height;
        _total += delta;
        for (size_t k = size_t(i) + 1; k < _tree.size(); k += k & (~k + 1))
            _tree[k] += delta;
    }
    Units height(int i) const { return _h[size_t(i)]; }
    Units top(int i) const
    {
        Units sum = 0;
        for (size_t k = size_t(i); k > 0; k -= k & (~k + 1))
            sum += _tree[k];
        return sum;
    }
    Units total() const { return _total; }
    // The paragraph that holds height y (the first for y < 0, the last beyond the end).
    int at(Units y) const
    {
        size_t pos = 0;
        for (size_t step = _step; step > 0; step /= 2) {
            if (pos + step < _tree.size() && _tree[pos + step] <= y) {
                pos += step;
                y -= _tree[pos];
            }
        }
        return int(std::min(pos, _h.size() - 1));
    }

private:
    std::vector<Units> _h;
    std::vector<Units> _tree;   // 1-based
    Units _total = 0;
    size_t _step = 1;
};

} // namespace

// The text cut into paragraphs once (a linear scan), each laid out only when it is shown or passed over.
struct AttributedTextView::Paragraphs {
    struct Run {
        qsizetype start;
        int style;
    };

    QString text;                      // every piece, in order; breaks kept
    std::vector<qsizetype> starts;     // one per paragraph, then one past the end as if a break followed
    std::vector<Run> runs;             // where each piece starts, and its attributes
    QList<TextAttributes> styles;
    QList<QTextCharFormat> formats;
    QFont font;
    qreal width = 1;                   // the width lines are broken at, in pixels
    Heights heights;                   // estimated until laid out
    std::vector<bool> measured;
    std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts;
    // What shows at the viewport's top: a paragraph, and how far below its top (negative within the margin
    // above the first).
    int top = 0;
    Units offset = -kMargin;

    int count() const { return int(starts.size()) - 1; }
    qsizetype start(int i) const { return starts[size_t(i)]; }
    qsizetype end(int i) const { return starts[size_t(i) + 1] - 1; }
    int paragraphOf(qsizetype position) const
    {
        const auto last = starts.end() - 1;
        const auto it = std::upper_bound(starts.begin(), last, position);
        return int(std::max<qsizetype>(0, (it - starts.begin()) - 1));
    }
    // Where the viewport's top stands, below the top margin.
    Units y() const { return heights.top(top) + offset; }
    Units contentHeight() const { return heights.total() + 2 * kMargin; }

    void build(const AttributedText &source)
    {
        text.clear();
        text.reserve(source.length());
        runs.clear();
        styles.clear();
        formats.clear();
        for (const AttributedText::Piece &piece : source.pieces()) {
            int style = runs.empty() ? -1 : runs.back().style;
            if (style < 0 || styles[style] != piece.attributes) {
                style = int(styles.indexOf(piece.attributes));
                if (style < 0) {
                    style = int(styles.size());
                    styles.append(piece.attributes);
                    formats.append(AttributedText::charFormat(piece.attributes));
                }
            }
            runs.push_back({text.size(), style});
            text += piece.text;
        }
        starts.clear();
        starts.push_back(0);
        const char16_t *c = reinterpret_cast<const char16_t *>(text.constData());
        for (qsizetype i = 0, n = text.size(); i < n; ++i)
            if (isBreak(c[i]))
                starts.push_back(i + 1);
        starts.push_back(text.size() + 1);
    }

    void estimate()
    {
        layouts.clear();
        const QFontMetricsF metrics(font);
        const qreal line = metrics.lineSpacing();
        const qreal perCharacter = std::max<qreal>(1, metrics.averageCharWidth());
        std::vector<Units> h(static_cast<size_t>(count()));
        for (int i = 0; i < count(); ++i) {
            const qreal lines = std::max<qreal>(1, std::ceil(qreal(end(i) - start(i)) * perCharacter / width));
            h[size_t(i)] = units(lines * line);
        }
        heights.reset(std::move(h));
        measured.assign(size_t(count()), false);
    }

    // The font an empty paragraph's line takes: that of the break that opened it, or, for breaks that open
    // a piece, that of the text before them (as the document gives it).
    QFont emptyLineFont(int i) const
    {
        if (i == 0 || runs.empty())
            return font;
        const qsizetype at = start(i) - 1;
        auto run = std::upper_bound(runs.begin(), runs.end(), at, [](qsizetype p, const Run &r) { return p < r.start; });
        --run;
        bool opensPiece = true;
        for (qsizetype k = run->start; k <= at && opensPiece; ++k)
            opensPiece = text.at(k) == QLatin1Char('\r');
        if (opensPiece)
            run = run == runs.begin() ? runs.end() : run - 1;
        if (run == runs.end() || !styles[run->style].font)
            return font;
        return styles[run->style].font->resolve(font);
    }

    QList<QTextLayout::FormatRange> formatsOf(int i) const
    {
        QList<QTextLayout::FormatRange> ranges;
        const qsizetype s = start(i), e = end(i);
        if (runs.empty() || s >= e)
            return ranges;
        auto run = std::upper_bound(runs.begin(), runs.end(), s, [](qsizetype p, const Run &r) { return p < r.start; });
        --run;
        for (; run != runs.end() && run->start < e; ++run) {
            const qsizetype from = std::max(run->start, s);
            const qsizetype to = run + 1 == runs.end() ? e : std::min((run + 1)->start, e);
            if (to > from && !formats[run->style].properties().isEmpty())
                ranges.append({int(from - s), int(to - from), formats[run->style]});
        }
        return ranges;
    }

    // Lays the paragraph out (once) and puts its true height in place of the estimate.
    QTextLayout *layout(int i)
    {
        if (auto it = layouts.find(i); it != layouts.end())
            return it->second.get();
        if (layouts.size() >= kKeptLayouts) {
            for (auto it = layouts.begin(); it != layouts.end();)
                it = std::abs(it->first - top) > int(kKeptLayouts / 4) ? layouts.erase(it) : std::next(it);
        }
        const qsizetype s = start(i);
        auto l = std::make_unique<QTextLayout>(text.mid(s, end(i) - s), s == end(i) ? emptyLineFont(i) : font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        l->setTextOption(option);
        l->setFormats(formatsOf(i));
        l->setCacheEnabled(true);
        l->beginLayout();
        qreal y = 0;
        for (QTextLine line = l->createLine(); line.isValid(); line = l->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        l->endLayout();
        heights.set(i, units(y));
        measured[size_t(i)] = true;
        return layouts.emplace(i, std::move(l)).first->second.get();
    }

    // Brings the top back into the paragraph it falls in, laying out each paragraph it passes.
    void normalize()
    {
        layout(top);
        while (offset >= heights.height(top) && top < count() - 1) {
            offset -= heights.height(top);
            layout(++top);
        }
        while (offset < 0 && top > 0) {
            layout(--top);
            offset += heights.height(top);
        }
        if (top == 0 && offset < -kMargin)
            offset = -kMargin;
    }
    void moveBy(Units delta)
    {
        offset += delta;
        normalize();
    }
    void moveTo(Units y)
    {
        if (y < 0) {
            top = 0;
            offset = std::max(y, -kMargin);
            return;
        }
        top = heights.at(y);
        offset = y - heights.top(top);
        normalize();
    }
    void moveToEnd(Units viewHeight)
    {
        top = count() - 1;
        layout(top);
        offset = heights.height(top) + kMargin - viewHeight;
        normalize();
    }
};

AttributedTextView::AttributedTextView(QWidget *parent)
    : QAbstractScrollArea(parent), _p(std::make_unique<Paragraphs>())
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    _p->font = font();
    _p->build(_text);
    _p->estimate();
}

AttributedTextView::~AttributedTextView() = default;

void AttributedTextView::setText(const AttributedText &text)
{
    _text = text;
    _p->build(_text);
    relayout();
    _p->top = 0;
    _p->offset = -kMargin;
    _selectionAnchor = _selectionCursor = 0;
    _selecting = false;
    settle();
    viewport()->update();
}

QString AttributedTextView::toPlainText() const { return plain(_p->text); }

std::unique_ptr<QTextDocument> AttributedTextView::toTextDocument() const
{
    std::unique_ptr<QTextDocument> document = _text.toTextDocument();
    document->setDefaultFont(font());
    return document;
}

QString AttributedTextView::selectedText() const
{
    const qsizetype from = std::min(_selectionAnchor, _selectionCursor);
    const qsizetype to = std::max(_selectionAnchor, _selectionCursor);
    return plain(_p->text.mid(from, to - from));
}

qsizetype AttributedTextView::positionAt(const QPoint &point)
{
    Paragraphs &p = *_p;
    const Units y = p.y() + units(point.y());
    const int i = p.heights.at(y);
    QTextLayout *l = p.layout(i);
    const qreal local = qreal(y - p.heights.top(i)) / kUnit;
    QTextLine line = l->lineAt(0);
    for (int k = 0; k < l->lineCount(); ++k) {
        line = l->lineAt(k);
        if (local < line.y() + line.height())
            break;
    }
    int column = line.xToCursor(point.x() - kMarginPixels);
    if (y < 0)
        column = 0;
    return p.start(i) + column;
}

void AttributedTextView::copy()
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void AttributedTextView::selectAll()
{
    setSelection(0, _p->text.size());
    publishSelection();
}

void AttributedTextView::setSelection(qsizetype anchor, qsizetype cursor)
{
    const qsizetype size = _p->text.size();
    anchor = std::clamp<qsizetype>(anchor, 0, size);
    cursor = std::clamp<qsizetype>(cursor, 0, size);
    if (anchor == _selectionAnchor && cursor == _selectionCursor)
        return;
    _selectionAnchor = anchor;
    _selectionCursor = cursor;
    viewport()->update();
}

void AttributedTextView::extendSelectionTo(const QPoint &viewportPoint)
{
    setSelection(_selectionAnchor, positionAt(viewportPoint));
}

void AttributedTextView::publishSelection()
{
    // The desktop's primary selection, as X11 text views offer what is selected with the mouse.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void AttributedTextView::relayout()
{
    Paragraphs &p = *_p;
    p.font = font();
    p.width = std::max(1, viewport()->width() - 2 * kMarginPixels);
    p.estimate();
}

void AttributedTextView::settle()
{
    if (_settling) {
        _settleAgain = true;
        return;
    }
    _settling = true;
    // Setting the scroll bar's range can show or hide it, which changes the width lines break at.
    for (int round = 0; round < 4; ++round) {
        _settleAgain = false;
        settleOnce();
        if (!_settleAgain)
            break;
    }
    _settling = false;
}

void AttributedTextView::settleOnce()
{
    Paragraphs &p = *_p;
    const Units view = units(viewport()->height());
    // Lay out what shows; the heights it corrects lie at or below the top, so the top stays where it is.
    for (int pass = 0; pass < 16; ++pass) {
        p.normalize();
        const Units y = p.y();
        for (int i = p.top; i < p.count() && p.heights.top(i) < y + view; ++i)
            p.layout(i);
        // The estimates may have promised more text than there is: bring the end down to the bottom.
        const Units bottom = kMargin + y + view;
        if (bottom > p.contentHeight() && kMargin + y > 0) {
            p.moveBy(p.contentHeight() - bottom);
            continue;
        }
        break;
    }
    QScrollBar *bar = verticalScrollBar();
    const Units room = std::max<Units>(0, p.contentHeight() - view);
    bar->setRange(0, int(std::min<Units>(room / kUnit, std::numeric_limits<int>::max())));
    if (_settleAgain)
        return;
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, qRound(QFontMetricsF(p.font).lineSpacing())));
    bar->setValue(int(std::min<Units>((kMargin + p.y()) / kUnit, std::numeric_limits<int>::max())));
}

bool AttributedTextView::event(QEvent *event)
{
    // The view's own Copy and Select All come before a window's shortcut for the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void AttributedTextView::paintEvent(QPaintEvent *)
{
    Paragraphs &p = *_p;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const Units view = units(viewport()->height());
    const Units y = p.y();
    const qsizetype from = std::min(_selectionAnchor, _selectionCursor);
    const qsizetype to = std::max(_selectionAnchor, _selectionCursor);
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    for (int i = p.top; i < p.count(); ++i) {
        const Units top = p.heights.top(i) - y;
        if (top >= view)
            break;
        QTextLayout *l = p.layout(i);
        const QPointF origin(kMarginPixels, std::round(qreal(top) / kUnit));
        const qsizetype s = p.start(i), e = p.end(i);
        QList<QTextLayout::FormatRange> selection;
        if (from < e && to > s)
            selection.append({int(std::max(from, s) - s), int(std::min(to, e) - std::max(from, s)), selected});
        l->draw(&painter, origin, selection);
        // A selected break shows as a space at the end of its paragraph, as in a text view.
        if (from <= e && to > e && l->lineCount() > 0) {
            const QTextLine last = l->lineAt(l->lineCount() - 1);
            const qreal space = QFontMetricsF(l->font()).horizontalAdvance(QLatin1Char(' '));
            painter.fillRect(QRectF(origin.x() + last.naturalTextWidth(), origin.y() + last.y(), space, last.height()),
                             selected.background());
        }
    }
}

void AttributedTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (std::max(1, viewport()->width() - 2 * kMarginPixels) != _p->width)
        relayout();
    settle();
}

void AttributedTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
        settle();
        viewport()->update();
    }
}

void AttributedTextView::scrollContentsBy(int, int dy)
{
    if (_settling)
        return;
    Paragraphs &p = *_p;
    const QScrollBar *bar = verticalScrollBar();
    const int view = viewport()->height();
    // A step, a page or a short drag moves the text by as much; a long jump goes by the estimated heights.
    if (bar->value() == bar->minimum())
        p.moveTo(-kMargin);
    else if (bar->value() == bar->maximum())
        p.moveToEnd(units(view));
    else if (std::abs(dy) <= 3 * view)
        p.moveBy(units(-dy));
    else
        p.moveTo(units(bar->value()) - kMargin);
    settle();
    viewport()->update();
}

void AttributedTextView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    const bool plainKey = event->modifiers() == Qt::NoModifier;
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::MoveToStartOfDocument) || (plainKey && event->key() == Qt::Key_Home))
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (event->matches(QKeySequence::MoveToEndOfDocument) || (plainKey && event->key() == Qt::Key_End))
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    else if (event->key() == Qt::Key_Space && (plainKey || event->modifiers() == Qt::ShiftModifier))
        bar->triggerAction(plainKey ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void AttributedTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    if (_tripleClick.isActive() && at == _tripleClickPosition) {
        // A third click takes the whole paragraph, its break included.
        const int i = _p->paragraphOf(at);
        setSelection(_p->start(i), _p->end(i) + 1);
        _tripleClick.stop();
        publishSelection();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        setSelection(_selectionAnchor, at);
    else
        setSelection(at, at);
    _selecting = true;
    _lastMouse = event->position().toPoint();
}

void AttributedTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    _lastMouse = event->position().toPoint();
    extendSelectionTo(_lastMouse);
    const bool outside = _lastMouse.y() < 0 || _lastMouse.y() >= viewport()->height();
    if (outside && !_autoScroll.isActive())
        _autoScroll.start(50, this);
    else if (!outside)
        _autoScroll.stop();
}

void AttributedTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _selecting = false;
    _autoScroll.stop();
    publishSelection();
}

void AttributedTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype at = positionAt(event->position().toPoint());
    const int i = _p->paragraphOf(at);
    const qsizetype s = _p->start(i), e = _p->end(i);
    const QString &text = _p->text;
    const auto inWord = [&](qsizetype k) { return k >= s && k < e && (text.at(k).isLetterOrNumber() || text.at(k) == u'_'); };
    qsizetype from = at, to = at;
    if (inWord(at) || inWord(at - 1)) {
        while (inWord(from - 1))
            --from;
        while (inWord(to))
            ++to;
    } else if (at < e) {
        to = at + 1;
    }
    setSelection(from, to);
    _selecting = false;
    _tripleClickPosition = at;
    _tripleClick.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    publishSelection();
}

void AttributedTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyItem = menu.addAction(Strings::localized("Copy", "Main", "error !"), this, &AttributedTextView::copy);
    copyItem->setShortcut(QKeySequence::Copy);
    copyItem->setEnabled(hasSelection());
    QAction *all = menu.addAction(Strings::localized("Select All", "Main", "error !"), this,
                                  &AttributedTextView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!isEmpty());
    menu.exec(event->globalPos());
}

void AttributedTextView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void AttributedTextView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void AttributedTextView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == _tripleClick.timerId()) {
        _tripleClick.stop();
        return;
    }
    if (event->timerId() != _autoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // Dragging a selection past an edge scrolls, the further out the faster.
    const int y = _lastMouse.y();
    const int past = y < 0 ? y : y - viewport()->height() + 1;
    if (past == 0) {
        _autoScroll.stop();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + past);
    extendSelectionTo(_lastMouse);
}
