/*
 * A fiscal memory reading whose detail box asks for a simplified or a complete reading.
 */
#include "dialogs/readings/ULeituraMFMFD.h"

#include <QCheckBox>

TfrmLeituraMFMFD::TfrmLeituraMFMFD(QWidget *owner)
    : FiscalMemoryReading(owner, "Leitura da Memória Fiscal MFD", "cbSimples", "Simplificada",
                          {Control::Tipo, Control::Inicial, Control::Final, Control::Destino,
                           Control::Imprimir, Control::Sair, Control::Memo, Control::Detail}) {
    setObjectName("frmLeituraMFMFD");
    // Aliases the base class's box so the subclass can read the "Simplificada" checkbox through
    // its own name.
    cbSimples = detail_;
}

std::string TfrmLeituraMFMFD::detailFlag() const {
    // A checked box sends "s" for simplified, an unchecked one "c" for complete.
    return cbSimples->isChecked() ? "s" : "c";
}
