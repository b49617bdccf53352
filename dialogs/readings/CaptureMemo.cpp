/*
 * Draws a capture straight from its CaptureIndex, decoding a line from cp1252 only when it is laid
 * out, drawn or copied. The vertical scroll bar counts lines, so its value is the first visible
 * line, while the horizontal one counts pixels across a text area as wide as the paper. A Position
 * is a line and a column of shown text; anchor_ and caret_ bound the selection, and most caret
 * moves go through moveCaret, which clamps, scrolls the caret into sight, restarts the blink and
 * repaints.
 */
#include "dialogs/readings/CaptureMemo.h"

#include "base/Cp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace dialogs {

namespace {

// The memo's margin: left of every line, above the first and below the last; a view scrolled
// down starts with a whole line at its top edge.
constexpr int kMargin = 4;

// Shown text of some capture bytes: cp1252 decoded, carriage returns left out.
QString shown(std::string bytes) {
    // Carriage returns are removed only here, after the index has cut the lines, so each one still
    // took a column there but is never shown or copied.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    return QString::fromStdString(base::cp1252ToUtf8(bytes));
}

} // namespace

CaptureMemo::CaptureMemo(QWidget *parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    updateScrollBars();
}

CaptureMemo::~CaptureMemo() = default;

bool CaptureMemo::appendCapture(size_t size, const std::function<bool(char *, size_t)> &read) {
    // As a memo does: the view follows the end only if the last line was in sight, and a caret
    // at the end stays at the end.
    const bool atBottom =
        isVisible() &&
        (lineCount() == 0 || lineTop(lineCount() - 1) + lineHeight() + kMargin <= viewport()->height() - 1);
    // Both are judged before the index grows, since end() and the last line's top change once
    // lines are added.
    const bool caretAtEnd = !hasSelection() && caret_ == end();
    const size_t before = index_.lineCount();
    // A failed read adds nothing and leaves the view untouched; an empty capture adds no line and
    // is caught by the unchanged count below.
    if (!index_.append(size, read))
        return false;
    if (index_.lineCount() == before)
        return true;
    if (caretAtEnd)
        anchor_ = caret_ = end();
    // The ranges are updated before scrolling so that the maximum already counts the new lines
    // when the view jumps to it.
    updateScrollBars();
    if (atBottom)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
    return true;
}

void CaptureMemo::appendCapture(std::string_view bytes) {
    appendCapture(bytes.size(), [bytes](char *out, size_t size) {
        std::copy_n(bytes.data(), size, out);
        return true;
    });
}

QString CaptureMemo::line(int i) const {
    return shown(std::string(index_.line(size_t(i))));
}

QString CaptureMemo::toPlainText() const {
    return textBetween({0, 0}, end());
}

QString CaptureMemo::selectedText() const {
    return textBetween(std::min(anchor_, caret_), std::max(anchor_, caret_));
}

QString CaptureMemo::textBetween(Position from, Position to) const {
    if (lineCount() == 0 || !(from < to))
        return {};
    // Columns count shown characters; one cp1252 byte is one character, a carriage return none.
    const auto byteOf = [this](Position p) {
        const std::string_view bytes = index_.line(size_t(p.line));
        size_t b = 0;
        for (int column = 0; b < bytes.size(); ++b) {
            if (bytes[b] == '\r')
                continue;
            if (column++ == p.column)
                break;
        }
        return b;
    };
    std::string text;
    for (int l = from.line; l <= to.line; ++l) {
        const std::string_view bytes = index_.line(size_t(l));
        const size_t first = l == from.line ? byteOf(from) : 0;
        // A middle line is taken whole, and line feeds go only between lines, so text ending at a
        // line's end has no trailing break.
        const size_t last = l == to.line ? byteOf(to) : bytes.size();
        text.append(bytes.substr(first, last - first));
        if (l < to.line)
            text += '\n';
    }
    return shown(std::move(text));
}

CaptureMemo::Position CaptureMemo::end() const {
    if (lineCount() == 0)
        return {0, 0};
    return {lineCount() - 1, int(line(lineCount() - 1).size())};
}

CaptureMemo::Position CaptureMemo::clamp(Position p) const {
    if (lineCount() == 0)
        return {0, 0};
    // A line before the first goes to the very start and one past the last to the very end,
    // dropping its column rather than clamping it.
    if (p.line < 0)
        return {0, 0};
    if (p.line >= lineCount())
        return end();
    p.column = std::clamp(p.column, 0, int(line(p.line).size()));
    return p;
}

void CaptureMemo::select(Position anchor, Position caret) {
    anchor_ = clamp(anchor);
    moveCaret(caret, true);
}

void CaptureMemo::selectAll() {
    // Both ends are set directly rather than through moveCaret, so the view does not jump to the
    // end and the blink is not restarted.
    anchor_ = {0, 0};
    caret_ = end();
    viewport()->update();
    offerSelection();
}

void CaptureMemo::copy() const {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void CaptureMemo::offerSelection() const {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void CaptureMemo::moveCaret(Position p, bool keepAnchor) {
    caret_ = clamp(p);
    if (!keepAnchor)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
}

int CaptureMemo::lineHeight() const {
    // A text line's height with its leading, as the memo lays its lines out.
    const QFontMetricsF metrics(font());
    // At least 1, since visibleLines and positionAt divide by it; a negative leading counts as
    // none, so a height of 15.2 with leading 1 gives 17.
    return std::max(1, int(std::ceil(metrics.height() + std::max<qreal>(0, metrics.leading()))));
}

int CaptureMemo::paperWidth() const {
    // No line is wider than the paper, so the widest line is known without looking at any.
    return QFontMetrics(font()).horizontalAdvance(QString(kCaptureWidth, 'W')) + 2 * kMargin + 1;
}

int CaptureMemo::visibleLines() const {
    // The lines that fit above the bottom margin, counted as the memo counts them.
    return std::max(1, (viewport()->height() - 2 * kMargin - 1) / lineHeight());
}

int CaptureMemo::lineTop(int l) const {
    const int first = firstVisibleLine();
    return (first == 0 ? kMargin : 0) + (l - first) * lineHeight();
}

int CaptureMemo::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void CaptureMemo::updateScrollBars() {
    const int page = visibleLines();
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, std::max(0, lineCount() - page));
    v->setPageStep(page);
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(0, paperWidth() - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(QFontMetrics(font()).averageCharWidth());
}

void CaptureMemo::ensureCaretVisible() {
    QScrollBar *v = verticalScrollBar();
    // Scrolls only as far as needed, leaving the caret on the first or the last visible line.
    if (caret_.line < v->value())
        v->setValue(caret_.line);
    else if (caret_.line >= v->value() + visibleLines())
        v->setValue(caret_.line - visibleLines() + 1);
    if (lineCount() == 0)
        return;
    QTextLayout layout;
    lineLayout(layout, caret_.line);
    // x is in content pixels, left margin included, and is kept at least a margin inside both
    // edges of the scrolled view.
    const int x = int(layout.lineAt(0).cursorToX(caret_.column)) + kMargin;
    QScrollBar *h = horizontalScrollBar();
    if (x < h->value() + kMargin)
        h->setValue(x - kMargin);
    else if (x >= h->value() + viewport()->width() - kMargin)
        h->setValue(x - viewport()->width() + kMargin + 1);
}

void CaptureMemo::lineLayout(QTextLayout &layout, int l) const {
    layout.setText(line(l));
    layout.setFont(font());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine text = layout.createLine();
    text.setLeadingIncluded(true);
    text.setLineWidth(1e6); // never wrapped: a line is at most as wide as the paper
    layout.endLayout();
}

CaptureMemo::Position CaptureMemo::positionAt(QPoint point) const {
    if (lineCount() == 0)
        return {0, 0};
    const int top = lineTop(firstVisibleLine());
    // Above the first visible line's top the row is -1, the line above, where truncating division
    // would give 0; during a drag past the top edge this reaches lines scrolled out of view, and
    // the clamp keeps it within the text.
    const int row = point.y() < top ? -1 : (point.y() - top) / lineHeight();
    const int l = std::clamp(firstVisibleLine() + row, 0, lineCount() - 1);
    QTextLayout layout;
    lineLayout(layout, l);
    // Turns the viewport x into a content x, the reverse of where paintEvent places each line.
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    return {l, layout.lineAt(0).xToCursor(x)};
}

void CaptureMemo::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextLayout::FormatRange selection;
    selection.format.setBackground(palette().brush(group, QPalette::Highlight));
    selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    const Position from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    const int first = firstVisibleLine();
    // One line beyond those that fit, for the one cut by the bottom edge; with no lines last is -1
    // and nothing is drawn.
    const int last = std::min(lineCount() - 1, first + viewport()->height() / lineHeight() + 1);
    painter.setPen(palette().color(QPalette::Text));
    for (int l = first; l <= last; ++l) {
        QTextLayout layout;
        lineLayout(layout, l);
        const QPointF at(kMargin - horizontalScrollBar()->value(), lineTop(l));
        QList<QTextLayout::FormatRange> selected;
        if (from < to && from.line <= l && l <= to.line) {
            selection.start = l == from.line ? from.column : 0;
            // Past the end of the line: its line break is selected too, drawn as a memo draws it.
            const int stop = l == to.line ? to.column : int(layout.text().size()) + 1;
            selection.length = stop - selection.start;
            selected << selection;
        }
        layout.draw(&painter, at, selected);
        if (caretShown_ && l == caret_.line)
            layout.drawCursor(&painter, at, caret_.column);
    }
    // An empty memo still shows its caret, as a bare line where the first line would be.
    if (caretShown_ && lineCount() == 0)
        painter.drawLine(kMargin, kMargin, kMargin, kMargin + lineHeight() - 1);
}

void CaptureMemo::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CaptureMemo::scrollContentsBy(int, int) {
    viewport()->update();
}

void CaptureMemo::changeEvent(QEvent *event) {
    QAbstractScrollArea::changeEvent(event);
    // The font sets lineHeight and paperWidth, so the ranges and the size hints change with it.
    if (event->type() == QEvent::FontChange) {
        updateScrollBars();
        updateGeometry();
    }
}

QSize CaptureMemo::minimumSizeHint() const {
    // The paper's width fits without scrolling sideways.
    const int text = paperWidth();
    const int frame = 2 * frameWidth();
    // Room for the paper's width beside the vertical scroll bar, which is always on, and for three
    // lines between the margins.
    const QSize base = QAbstractScrollArea::minimumSizeHint();
    return {std::max(base.width(), text + frame + verticalScrollBar()->sizeHint().width()),
            std::max(base.height(), 3 * lineHeight() + 2 * kMargin + frame)};
}

QSize CaptureMemo::sizeHint() const {
    return QAbstractScrollArea::sizeHint().expandedTo(minimumSizeHint());
}

} // namespace dialogs
