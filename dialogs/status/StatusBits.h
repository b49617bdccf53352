#pragma once
// Status words shown as columns of check boxes, one box per bit.
#include <cstdint>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QGroupBox;

namespace dialogs {

// The status byte as the weights 128, 64, ..., 1 taken off it in turn: the byte itself for
// 0 to 255, all eight bits from 255 up, none for a negative value.
int32_t subtractionCascade(int32_t value);

// A column of disabled, unchecked boxes in a group box, one per mask, top to bottom; the
// boxes of a second set in the same group follow below.
class BitBoxes {
public:
    struct Def {
        QCheckBox **member; // the dialog's own name for the box
        const char *name, *caption;
        int32_t mask;
    };
    BitBoxes(QGroupBox *group, std::initializer_list<Def> defs);

    // Checks every box whose bit is set in value; boxes already checked stay checked.
    void check(int32_t value) const;
    void clear() const;

private:
    struct Row {
        int32_t mask;
        QCheckBox *box;
    };
    std::vector<Row> rows_;
};

} // namespace dialogs
