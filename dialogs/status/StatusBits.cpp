#include "dialogs/status/StatusBits.h"

#include "dialogs/DialogKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace dialogs {

int32_t subtractionCascade(int32_t value) {
    int32_t remainder = value, shown = 0;
    for (int32_t weight = 128; weight >= 1; weight /= 2) {
        if (remainder >= weight) {
            remainder -= weight;
            shown |= weight;
        }
    }
    return shown;
}

BitBoxes::BitBoxes(QGroupBox *group, std::initializer_list<Def> defs) {
    // A second set of boxes in the same group goes on below the first.
    auto *column = qobject_cast<QBoxLayout *>(group->layout());
    if (!column)
        column = new QVBoxLayout(group);
    for (const Def &d : defs) {
        auto *box = new QCheckBox(tr8(d.caption), group);
        box->setObjectName(d.name);
        box->setEnabled(false); // shows the printer's answer; the operator cannot change it
        column->addWidget(box);
        *d.member = box;
        rows_.push_back({d.mask, box});
    }
}

void BitBoxes::check(int32_t value) const {
    for (const Row &r : rows_)
        if ((value & r.mask) == r.mask)
            r.box->setChecked(true);
}

void BitBoxes::clear() const {
    for (const Row &r : rows_)
        r.box->setChecked(false);
}

} // namespace dialogs
