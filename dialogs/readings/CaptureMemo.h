#pragma once
// The memo a reading's serial capture is shown in. It draws the lines in sight straight from
// the capture's index, so a capture of any length opens as fast as the file is read. The
// operator selects with the mouse or the keyboard, copies (Ctrl+C, Ctrl+A selects all) and
// scrolls as in any memo; the text cannot be typed over.
#include "dialogs/readings/CaptureIndex.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <QString>

class QTextLayout;

namespace dialogs {

class CaptureMemo : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)
public:
    // A place in the text: a line and a column of its shown text (0 is before the first
    // character, the line's length after the last).
    struct Position {
        int line = 0, column = 0;
        friend auto operator<=>(const Position &, const Position &) = default;
    };

    explicit CaptureMemo(QWidget *parent = nullptr);
    ~CaptureMemo() override;

    // Adds the lines of a capture below those already shown (see CaptureIndex::append). The
    // view then follows the end if the last line was in sight, as a memo does.
    bool appendCapture(size_t size, const std::function<bool(char *bytes, size_t size)> &read);
    void appendCapture(std::string_view bytes);

    int lineCount() const { return int(index_.lineCount()); }
    // A line as shown: cp1252 decoded; a carriage return, which only took its column, is not.
    QString line(int i) const;
    const CaptureIndex &index() const { return index_; }
    // Every line, joined by line feeds.
    QString toPlainText() const;

    bool hasSelection() const { return anchor_ != caret_; }
    QString selectedText() const;
    Position caret() const { return caret_; }
    // Selects from anchor to caret (kept within the text) and brings the caret into sight.
    void select(Position anchor, Position caret);
    int firstVisibleLine() const;

public slots:
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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
    void changeEvent(QEvent *event) override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // Keys that move the caret (and, with Shift, the selection's end); false for any other.
    bool moveByKey(QKeyEvent *event);
    Position clamp(Position p) const;
    Position end() const;
    Position nextWord(Position p) const;
    Position previousWord(Position p) const;
    Position positionAt(QPoint viewportPoint) const;
    Position wordStart(Position p) const;
    Position wordEnd(Position p) const;
    void moveCaret(Position p, bool keepAnchor);
    void ensureCaretVisible();
    int lineHeight() const;
    int paperWidth() const; // the text area a line of the paper's width needs
    int visibleLines() const;
    int lineTop(int line) const; // in the viewport
    void updateScrollBars();
    void restartBlink();
    QString textBetween(Position from, Position to) const;
    void lineLayout(QTextLayout &layout, int line) const;
    void offerSelection() const; // to the X11 selection clipboard, as text widgets do

    CaptureIndex index_;
    Position anchor_, caret_;
    int goalColumn_ = -1; // the column Up and Down aim for
    bool dragging_ = false;
    QPoint pressPoint_;
    QBasicTimer blink_, autoScroll_, tripleClick_;
    bool caretShown_ = false;
};

} // namespace dialogs
