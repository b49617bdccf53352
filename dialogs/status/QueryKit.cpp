/*
 * Gathers the pieces shared by the query dialogs. Text queries fill a buffer of blanks, and the
 * answer is cut at its first zero and shown in a memo or an edit only when CheckResult passes.
 * valueList builds a read-only two-column grid. A property on that grid tells appendRow whether
 * the key cell may take focus, and a delegate paints a fixed key column like button faces.
 * OneQueryDialog lays out one display and two buttons from an OneQuery, and capture() runs its
 * query into whichever display it built.
 */
#include "dialogs/status/QueryKit.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace dialogs {

QString answerText(const std::string &buffer) {
    // gateway::untilZero cuts the buffer before forms::fromAnsi converts the rest, so blanks left
    // after the zero never reach the widget.
    return forms::fromAnsi(gateway::untilZero(buffer));
}

QLineEdit *shownEdit(QWidget *parent, const char *name) {
    QLineEdit *e = edit(parent, name);
    // Disabling the edit stops typing, and the text still shows.
    e->setEnabled(false);
    return e;
}

void captureIntoMemo(QPlainTextEdit *memo, TextQuery query, size_t length) {
    memo->clear();
    // The blanks give the query a buffer of the requested size to write into.
    std::string buffer(length, ' ');
    if (gateway::CheckResult(query(buffer)))
        memo->appendPlainText(answerText(buffer));
}

void captureIntoEdit(QLineEdit *edit, TextQuery query, size_t length) {
    std::string buffer(length, ' ');
    if (gateway::CheckResult(query(buffer)))
        edit->setText(answerText(buffer));
}

void addLineBelow(QPlainTextEdit *memo, const QString &line) {
    // The cursor is placed on the document itself, not the widget's cursor, so the user's cursor
    // and selection stay as they were.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // insertBlock starts a new paragraph after the last one. An empty memo therefore ends up with
    // an empty first line above the new one.
    end.insertBlock();
    end.insertText(line);
}

namespace {

// This dynamic property is set by valueList and later read by appendRow; both must use this same
// key.
const char *const kFixedKeys = "fixedKeys";

// A cell of the fixed column: the face of a button, its text in the button's colour, never
// a focus mark.
class FixedCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem o(option);
        // initStyleOption fills in the item's text, palette and font metrics, which the painting
        // below uses.
        initStyleOption(&o, index);
        const QPalette &p = o.palette;
        painter->save();
        painter->fillRect(o.rect, p.brush(QPalette::Active, QPalette::Button));
        // The last two arguments draw a raised panel with a 1-pixel line, which looks like a
        // button face.
        qDrawShadePanel(painter, o.rect, p, false, 1);
        painter->setPen(p.color(QPalette::Active, QPalette::ButtonText));
        // The text sits 4 pixels in from the left and 2 in from the right, so it clears the
        // panel's edge.
        const QRect text = o.rect.adjusted(4, 0, -2, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          o.fontMetrics.elidedText(o.text, Qt::ElideRight, text.width()));
        painter->restore();
    }
};

} // namespace

QTableWidget *valueList(QWidget *parent, const char *name, const char *keyTitle, const char *valueTitle,
                        KeyColumn keys) {
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(name);
    if (keys == KeyColumn::Fixed) {
        grid->setProperty(kFixedKeys, true);
        // The delegate is parented to the grid, so it is deleted together with it.
        grid->setItemDelegateForColumn(0, new FixedCell(grid));
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Columns keep the widths the user drags them to, and the last one still takes the remaining
    // width.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A title row appears if either text is non-empty; when both are empty the header is hidden.
    if (*keyTitle || *valueTitle)
        grid->setHorizontalHeaderLabels({tr8(keyTitle), tr8(valueTitle)});
    else
        grid->horizontalHeader()->hide();
    return grid;
}

void appendRow(QTableWidget *grid, const QString &key, const QString &value) {
    const int row = grid->rowCount();
    // Inserting at rowCount adds the row after all existing ones.
    grid->insertRow(row);
    auto *keyItem = new QTableWidgetItem(key);
    // The key column stays put; a fixed one is not even a cell the cursor can stand on.
    keyItem->setFlags(grid->property(kFixedKeys).toBool() ? Qt::NoItemFlags : Qt::ItemIsEnabled);
    grid->setItem(row, 0, keyItem);
    grid->setItem(row, 1, new QTableWidgetItem(value));
}

void setValue(QTableWidget *grid, int row, const QString &value) {
    // A row made by appendRow already has a value item, so only its text changes. Otherwise a new
    // item is created.
    if (QTableWidgetItem *item = grid->item(row, 1))
        item->setText(value);
    else
        grid->setItem(row, 1, new QTableWidgetItem(value));
}

OneQueryDialog::OneQueryDialog(QWidget *owner, const OneQuery &q, bool memo) : QDialog(owner), q_(q) {
    setWindowTitle(tr8(q.caption));
    auto *top = new QVBoxLayout(this);
    QWidget *display;
    // The chained assignment keeps the typed pointer for capture() and the generic one for layout.
    // The display left unbuilt stays null.
    if (memo)
        display = memo_ = dialogs::memo(this, q.displayName, "");
    else
        display = edit_ = shownEdit(this, q.displayName);
    // The label gets the display as its buddy; a null caption adds no label.
    if (q.labelCaption) {
        label_ = label(this, "Label1", q.labelCaption, display);
        top->addWidget(label_);
    }
    top->addWidget(display, 1);
    capture_ = button(this, q.captureName, q.captureCaption);
    close_ = button(this, q.closeName, q.closeCaption);
    top->addLayout(buttonRow({capture_, close_}));
    // A memo opens at 420 by 240 so it has room for several lines, while an edit only gets a
    // minimum width.
    if (memo)
        resize(420, 240);
    else
        setMinimumWidth(300);
    if (q.onDesktop)
        centreOnDesktop(this);
}

void OneQueryDialog::capture() {
    // Whichever of memo_ or edit_ the constructor built decides where the answer goes.
    if (memo_)
        captureIntoMemo(memo_, q_.query, q_.length);
    else
        captureIntoEdit(edit_, q_.query, q_.length);
}

} // namespace dialogs
