#include "dialogs/readings/ULeituraMFMFD.h"

#include <QCheckBox>

TfrmLeituraMFMFD::TfrmLeituraMFMFD(QWidget *owner)
    : FiscalMemoryReading(owner, "Leitura da Memória Fiscal MFD", "cbSimples", "Simplificada") {
    setObjectName("frmLeituraMFMFD");
    cbSimples = detail_;
}

std::string TfrmLeituraMFMFD::detailFlag() const {
    return cbSimples->isChecked() ? "s" : "c";
}
