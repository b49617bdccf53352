/*
 * A fiscal memory reading whose detail box asks for a complete or a partial reading.
 */
#include "dialogs/readings/ULeituraMF.h"

#include <QCheckBox>

TfrmLeituraMF::TfrmLeituraMF(QWidget *owner)
    : FiscalMemoryReading(owner, "Leitura da Memória Fiscal ", "cbCompleta", "Leitura Completa",
                          {Control::Inicial, Control::Imprimir, Control::Sair, Control::Destino,
                           Control::Final, Control::Memo, Control::Tipo, Control::Detail}) {
    setObjectName("frmLeituraMF");
    // Aliases the base class's box, which the constructor above has already created.
    cbCompleta = detail_;
}

std::string TfrmLeituraMF::detailFlag() const {
    // A checked box sends "True", an unchecked one "False".
    return cbCompleta->isChecked() ? "True" : "False";
}
