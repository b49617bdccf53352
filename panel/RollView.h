#pragma once
// The paper roll on screen: one uniform row per printed line (so a view of millions of
// lines never measures them one by one), a perforation where a document was torn off, the
// newest line kept in sight unless the user scrolled up to read an older one.
#include <QListView>
#include <QStyledItemDelegate>
#include <utility>

namespace panel {

class RollModel;

class PaperDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class RollView : public QListView {
    Q_OBJECT
public:
    explicit RollView(QWidget *parent = nullptr);
    // As wide as the paper at its own font size; it takes less (minimumSizeHint) with a smaller one.
    QSize sizeHint() const override;
    void setRoll(RollModel *roll);
    // Whether new lines scroll into sight (the view is at the bottom).
    bool following() const { return follow_; }
    // Rows of the document selected (first, last); (-1, -1) when none.
    std::pair<int, int> selectedDocument() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectDocument(const QModelIndex &current);
    // The paper's font at its size, or smaller where the panel stands narrower beside the
    // console on a small screen: the 48 columns always fit.
    void fitFont();

    RollModel *roll_ = nullptr;
    bool follow_ = true;
};

} // namespace panel
