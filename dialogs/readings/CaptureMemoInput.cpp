// The capture memo's keys, mouse and context menu: what selecting and copying in a memo is.
#include "dialogs/readings/CaptureMemo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>

namespace dialogs {

namespace {

// Letters and digits make words; blanks and the rest are runs of their own.
int charClass(QChar c) {
    // An underscore joins a word as a letter does, so a double click takes a_b whole.
    if (c.isLetterOrNumber() || c == '_')
        return 0;
    return c.isSpace() ? 1 : 2;
}

} // namespace

CaptureMemo::Position CaptureMemo::wordStart(Position p) const {
    const QString text = line(p.line);
    if (text.isEmpty())
        return p;
    // A column at or past the line's end looks at the last character: in ab cd, column 5 reads d
    // and gives column 3.
    const int c = charClass(text[std::min<int>(p.column, int(text.size()) - 1)]);
    int column = std::min<int>(p.column, int(text.size()) - 1);
    while (column > 0 && charClass(text[column - 1]) == c)
        --column;
    return {p.line, column};
}

CaptureMemo::Position CaptureMemo::wordEnd(Position p) const {
    const QString text = line(p.line);
    if (text.isEmpty())
        return p;
    // In ab cd, column 1 is inside ab and ends at 2; a run of blanks or of punctuation ends where
    // its own class stops.
    int column = std::min<int>(p.column, int(text.size()) - 1);
    const int c = charClass(text[column]);
    while (column < text.size() && charClass(text[column]) == c)
        ++column;
    return {p.line, column};
}

CaptureMemo::Position CaptureMemo::nextWord(Position p) const {
    const QString text = line(p.line);
    // At a line's end the move goes to the next line's start, or stays put on the last line.
    if (p.column >= text.size())
        return p.line + 1 < lineCount() ? Position{p.line + 1, 0} : p;
    // Past the run the caret is in, then past blanks: in ab, two blanks, cd, column 0 goes to 4.
    int column = wordEnd(p).column;
    while (column < text.size() && text[column].isSpace())
        ++column;
    return {p.line, column};
}

CaptureMemo::Position CaptureMemo::previousWord(Position p) const {
    if (p.column == 0)
        return p.line > 0 ? Position{p.line - 1, int(line(p.line - 1).size())} : p;
    const QString text = line(p.line);
    int column = p.column;
    // Blanks before the caret are skipped and the word before them gives the result: from column 4
    // in that same text the caret goes to 0.
    while (column > 0 && text[column - 1].isSpace())
        --column;
    return column == 0 ? Position{p.line, 0} : wordStart({p.line, column - 1});
}

bool CaptureMemo::moveByKey(QKeyEvent *event) {
    using K = QKeySequence;
    enum Kind { Char, Word, Line, LineEdge, Page, Document };
    struct Move {
        K::StandardKey move, select;
        Kind kind;
        bool forward;
    };
    // The first entry whose move or select shortcut the key matches decides the move.
    static const Move moves[] = {
        {K::MoveToNextChar, K::SelectNextChar, Char, true},
        {K::MoveToPreviousChar, K::SelectPreviousChar, Char, false},
        {K::MoveToNextWord, K::SelectNextWord, Word, true},
        {K::MoveToPreviousWord, K::SelectPreviousWord, Word, false},
        {K::MoveToNextLine, K::SelectNextLine, Line, true},
        {K::MoveToPreviousLine, K::SelectPreviousLine, Line, false},
        {K::MoveToEndOfLine, K::SelectEndOfLine, LineEdge, true},
        {K::MoveToStartOfLine, K::SelectStartOfLine, LineEdge, false},
        {K::MoveToEndOfBlock, K::SelectEndOfBlock, LineEdge, true},
        {K::MoveToStartOfBlock, K::SelectStartOfBlock, LineEdge, false},
        {K::MoveToNextPage, K::SelectNextPage, Page, true},
        {K::MoveToPreviousPage, K::SelectPreviousPage, Page, false},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, Document, true},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, Document, false},
    };
    for (const Move &m : moves) {
        const bool select = event->matches(m.select);
        if (!select && !event->matches(m.move))
            continue;
        const bool forward = m.forward;
        const Kind kind = m.kind;
        Position p = caret_;
        const bool vertical = kind == Line || kind == Page;
        // Up, Down and the page keys keep aiming at the column where they began, so passing a
        // short line does not lose it: from column 30 through a 10 character line the caret comes
        // back to 30. Any other move forgets it.
        if (!vertical)
            goalColumn_ = -1;
        else if (goalColumn_ < 0)
            goalColumn_ = caret_.column;
        switch (kind) {
        case Char:
            if (!select && hasSelection()) // a selection collapses to its side
                p = forward ? std::max(anchor_, caret_) : std::min(anchor_, caret_);
            else if (forward)
                p = p.column < line(p.line).size() || p.line + 1 >= lineCount()
                        ? Position{p.line, p.column + 1}
                        : Position{p.line + 1, 0};
            else
                p = p.column > 0 || p.line == 0 ? Position{p.line, p.column - 1}
                                                : Position{p.line - 1, int(line(p.line - 1).size())};
            break;
        case Word:
            p = forward ? nextWord(p) : previousWord(p);
            break;
        case Line:
        case Page: {
            // A page is as many lines as fit; running past either end puts the caret at the very
            // start or end rather than at the goal column.
            const int step = kind == Line ? 1 : visibleLines();
            const int target = p.line + (forward ? step : -step);
            if (kind == Page) // the view turns the page with the caret
                verticalScrollBar()->setValue(verticalScrollBar()->value() + (forward ? step : -step));
            if (target < 0)
                p = {0, 0};
            else if (target >= lineCount())
                p = end();
            else
                p = {target, goalColumn_};
            break;
        }
        case LineEdge:
            // The block keys move to the same edges as the line keys.
            p.column = forward ? int(line(p.line).size()) : 0;
            break;
        case Document:
            p = forward ? end() : Position{};
            break;
        }
        // The anchor is kept only when the select shortcut matched, so a plain move collapses the
        // selection.
        moveCaret(p, select);
        if (select)
            offerSelection();
        return true;
    }
    return false;
}

void CaptureMemo::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (moveByKey(event)) {
        // done
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here, as the memo always took it: Enter in the text never presses a button.
    } else {
        // Returns before the accept below, so an unhandled key keeps whatever the base class
        // decided about it.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CaptureMemo::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A press soon after a double click, within the drag distance of it, is the third click; the
    // double click started tripleClick_ for the double-click interval.
    const bool third =
        tripleClick_.isActive() && (at - pressPoint_).manhattanLength() < QApplication::startDragDistance();
    tripleClick_.stop();
    pressPoint_ = at;
    const Position p = positionAt(at);
    if (third) { // the whole line, with its line break
        anchor_ = {p.line, 0};
        // On the last line there is no next line to reach, so the selection ends at the line's
        // end.
        moveCaret(p.line + 1 < lineCount() ? Position{p.line + 1, 0}
                                           : Position{p.line, int(line(p.line).size())},
                  true);
    } else {
        moveCaret(p, event->modifiers() & Qt::ShiftModifier);
    }
    // A click sets a new column for Up and Down, and starts a drag that mouseMoveEvent follows
    // until release.
    goalColumn_ = -1;
    dragging_ = true;
}

void CaptureMemo::mouseMoveEvent(QMouseEvent *event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Beyond the top or bottom edge the view keeps scrolling while the button is held.
    if (at.y() < 0 || at.y() >= viewport()->height()) {
        // Started only if not running, so the 50 millisecond tick keeps its pace while the mouse
        // moves outside.
        if (!autoScroll_.isActive())
            autoScroll_.start(50, this);
    } else {
        autoScroll_.stop();
    }
    moveCaret(positionAt(at), true);
}

void CaptureMemo::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    autoScroll_.stop();
    offerSelection();
}

void CaptureMemo::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const Position p = positionAt(at);
    // Selects the run under the pointer, whether a word, blanks or punctuation, and opens the
    // triple-click window from this point.
    anchor_ = wordStart(p);
    moveCaret(wordEnd(p), true);
    pressPoint_ = at;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    offerSelection();
}

void CaptureMemo::contextMenuEvent(QContextMenuEvent *event) {
    // The text widgets' own menu, in their words, for a text that cannot be changed.
    QMenu menu(this);
    QAction *copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is offered only with a selection, and Select All only when there are lines.
    copyAction->setEnabled(hasSelection());
    connect(copyAction, &QAction::triggered, this, &CaptureMemo::copy);
    menu.addSeparator();
    QAction *all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(lineCount() > 0);
    connect(all, &QAction::triggered, this, &CaptureMemo::selectAll);
    menu.exec(event->globalPos());
}

void CaptureMemo::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void CaptureMemo::focusOutEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // Without focus no caret is drawn; restartBlink shows it again on focus in.
    caretShown_ = false;
    viewport()->update();
}

void CaptureMemo::restartBlink() {
    if (!hasFocus())
        return;
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The timer toggles twice per flash period; a flash time of zero or less leaves the caret
    // shown without blinking.
    if (flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void CaptureMemo::timerEvent(QTimerEvent *event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else if (event->timerId() == autoScroll_.timerId()) {
        // Read from the cursor on each tick, since a pointer held still outside the view sends no
        // move events; the view scrolls one line up or down per tick and the caret follows.
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        QScrollBar *v = verticalScrollBar();
        v->setValue(v->value() + (at.y() < 0 ? -1 : 1));
        moveCaret(positionAt(at), true);
    } else if (event->timerId() == tripleClick_.timerId()) {
        // The triple-click window has closed.
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

} // namespace dialogs
