/*
 * Draws the roll as a list of paper rows of one fixed height and keeps the font small enough for
 * the paper's columns to fit the width. PaperDelegate paints each row from the model's display,
 * bold and tear roles and sizes every row by lineSize(). RollView installs that delegate with
 * uniform item sizes. It follows the bottom only while the scroll bar sits at its maximum. A row
 * made current widens the selection to the whole document that holds it.
 */
#include "panel/RollView.h"

#include "emulator/printout/Paper.h"
#include "panel/Receipt.h"
#include "panel/RollModel.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace panel {
namespace {

constexpr int kMargin = 8, kLeading = 4;
constexpr qreal kSmallestPoints = 8; // still readable on a 1024x768 screen
const QColor kPaper(0xff, 0xfe, 0xf6), kSelected(0xd6, 0xe6, 0xfa), kTear(0x60, 0x60, 0x60),
    kGap(0xd8, 0xd8, 0xd8);

// One line of paper: 48 columns wide even in bold, a little leading between lines.
QSize lineSize(const QFont &font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Width uses bold metrics so bold lines fit too; the height adds kLeading, the strip where a
    // tear is drawn.
    return {fm.horizontalAdvance(QString(printout::kWidth, 'M')) + 2 * kMargin, fm.lineSpacing() + kLeading};
}

} // namespace

void PaperDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, option.state & QStyle::State_Selected ? kSelected : kPaper);
    // The tear takes the kLeading strip at the row's top, above the text, so rows with a tear keep
    // the same height.
    if (index.data(RollModel::TearRole).toBool()) {
        // The gap where one document was torn off and the next begins.
        p->fillRect(r.left(), r.top(), r.width(), kLeading, kGap);
        p->setPen(QPen(kTear, 1, Qt::DashLine));
        p->drawLine(r.left(), r.top() + kLeading / 2, r.right(), r.top() + kLeading / 2);
    }
    QFont f = option.font;
    f.setBold(index.data(RollModel::BoldRole).toBool());
    p->setFont(f);
    p->setPen(Qt::black);
    // The baseline comes from the regular font, so bold and regular rows line up alike.
    const QFontMetrics fm(option.font);
    p->drawText(r.left() + kMargin, r.top() + kLeading + fm.ascent(), index.data().toString());
    p->restore();
}

QSize PaperDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    return lineSize(option.font);
}

RollView::RollView(QWidget *parent) : QListView(parent) {
    setObjectName("rolo");
    setFont(paperFont());
    // With uniform sizes the view takes one row's size hint for all rows instead of asking row by
    // row.
    setUniformItemSizes(true);
    setItemDelegate(new PaperDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kPaper);
    setPalette(pal);
    // Following ends when the user leaves the bottom and starts again when they return.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { follow_ = v >= verticalScrollBar()->maximum(); });
    QFont smallest = font();
    smallest.setPointSizeF(kSmallestPoints);
    // The minimum width is the paper at kSmallestPoints plus the scroll bar and the frame;
    // fitFont() never goes below that size.
    setMinimumWidth(lineSize(smallest).width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

QSize RollView::sizeHint() const {
    return {lineSize(paperFont()).width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
            QListView::sizeHint().height()};
}

void RollView::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    fitFont();
}

void RollView::fitFont() {
    const int room = width() - verticalScrollBar()->sizeHint().width() - 2 * frameWidth();
    QFont f = paperFont();
    // The font steps down half a point at a time until the paper fits or the floor is reached, for
    // example 10, 9.5, 9, 8.5, 8; below the minimum width, text is clipped.
    while (f.pointSizeF() > kSmallestPoints && lineSize(f).width() > room)
        f.setPointSizeF(std::max(kSmallestPoints, f.pointSizeF() - 0.5));
    // Comparing first avoids a font change, and the relayout it brings, on every resize that keeps
    // the size.
    if (f != font())
        setFont(f); // the rows take the new line height at the next layout
}

void RollView::setRoll(RollModel *roll) {
    roll_ = roll;
    setModel(roll);
    // Inserted rows scroll into sight only while follow_ is set by the scroll-bar handler.
    connect(roll, &QAbstractItemModel::rowsInserted, this, [this] {
        if (follow_)
            scrollToBottom();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &RollView::selectDocument);
    // A newly set roll opens at its bottom, so following starts on.
    scrollToBottom();
}

void RollView::selectDocument(const QModelIndex &current) {
    if (!current.isValid())
        return;
    const auto [first, last] = roll_->documentAt(current.row());
    // ClearAndSelect replaces any earlier selection, so one document at most is selected.
    selectionModel()->select(QItemSelection(roll_->index(first), roll_->index(last)),
                             QItemSelectionModel::ClearAndSelect);
}

std::pair<int, int> RollView::selectedDocument() const {
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    // A current index that is no longer selected counts as no document.
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return {-1, -1};
    return roll_->documentAt(current.row());
}

} // namespace panel
