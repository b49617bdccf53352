#include "dialogs/readings/ULeituraMF.h"

#include <QCheckBox>

TfrmLeituraMF::TfrmLeituraMF(QWidget *owner)
    : FiscalMemoryReading(owner, "Leitura da Memória Fiscal ", "cbCompleta", "Leitura Completa") {
    setObjectName("frmLeituraMF");
    cbCompleta = detail_;
}

std::string TfrmLeituraMF::detailFlag() const {
    return cbCompleta->isChecked() ? "True" : "False";
}
