#pragma once
// A captioned frame of mutually exclusive choices, read and set by index.
#include "forms/Controls.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

class QButtonGroup;

namespace dialogs {

class RadioGroup : public QGroupBox {
public:
    // items are UTF-8 captions; they fill the columns row by row.
    RadioGroup(QWidget *parent, const char *name, const char *caption,
               std::initializer_list<const char *> items, int columns = 1, int itemIndex = 0);

    // The chosen item, -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const;
    int count() const;

    // The group's click handler: runs when an item becomes checked, never for a click on the
    // item already chosen.
    template <class Receiver> void onClick(Receiver *receiver, void (Receiver::*handler)()) {
        for (int i = 0; i < count(); ++i)
            forms::onRadioClick(item(i), receiver, handler);
    }

private:
    QButtonGroup *group_;
};

} // namespace dialogs
