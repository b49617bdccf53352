#pragma once
#include "dialogs/readings/FiscalMemory.h"

// A fiscal memory reading, complete (True) or partial (False).
class TfrmLeituraMF : public dialogs::FiscalMemoryReading {
    Q_OBJECT
public:
    explicit TfrmLeituraMF(QWidget *owner);

    QCheckBox *cbCompleta;

protected:
    std::string detailFlag() const override;
};
