#pragma once
#include "dialogs/readings/FiscalMemory.h"

// A fiscal memory reading, simplified (s) or complete (c).
class TfrmLeituraMFMFD : public dialogs::FiscalMemoryReading {
    Q_OBJECT
public:
    explicit TfrmLeituraMFMFD(QWidget *owner);

    QCheckBox *cbSimples;

protected:
    std::string detailFlag() const override;
};
