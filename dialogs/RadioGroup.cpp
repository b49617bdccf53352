/*
 * Wraps a QButtonGroup inside a captioned frame. Each radio button's id is its position in the
 * item list. Every read and write by index goes through the group's ids, so index and id never
 * differ.
 */
#include "dialogs/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace dialogs {

RadioGroup::RadioGroup(QWidget *parent, const char *name, const char *caption,
                       std::initializer_list<const char *> items, int columns, int itemIndex)
    : QGroupBox(QString::fromUtf8(caption), parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    auto *grid = new QGridLayout(this);
    int i = 0;
    for (const char *text : items) {
        auto *rb = new QRadioButton(QString::fromUtf8(text), this);
        group_->addButton(rb, i);
        // Fills rows first: with 2 columns, item 3 lands in row 1, column 1.
        grid->addWidget(rb, i / columns, i % columns);
        ++i;
    }
    setItemIndex(itemIndex);
}

int RadioGroup::itemIndex() const {
    // -1 when no button is checked.
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index with no button is ignored, and the current choice stays as it was.
    if (QAbstractButton *b = group_->button(index))
        b->setChecked(true);
}

QRadioButton *RadioGroup::item(int index) const {
    return static_cast<QRadioButton *>(group_->button(index));
}

int RadioGroup::count() const {
    return int(group_->buttons().size());
}

} // namespace dialogs
