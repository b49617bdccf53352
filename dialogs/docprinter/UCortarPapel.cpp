/*
 * Builds a paper-cut dialog whose two radio buttons choose the cut sent to AcionaGuilhotinaMFD: 1
 * for partial, 0 otherwise. The constructor builds it only with Build::Now; otherwise build() must
 * run before either slot, because both use the widgets it creates.
 */
#include "dialogs/docprinter/UCortarPapel.h"

#include "dialogs/DialogKit.h"
#include "gateway/DeviceGateway.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmCortarPapel::TfrmCortarPapel(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmCortarPapel::build() {
    setObjectName("frmCortarPapel");
    setWindowTitle(tr8("Cortar Papel"));
    GroupBox1 = new QGroupBox(tr8("Tipo Corte"), this);
    GroupBox1->setObjectName("GroupBox1");
    rdParcial = new QRadioButton(tr8("Parcial"), GroupBox1); // neither checked at first
    rdParcial->setObjectName("rdParcial");
    rdTotal = new QRadioButton(tr8("Total"), GroupBox1);
    rdTotal->setObjectName("rdTotal");
    // Both radio buttons have GroupBox1 as parent, so checking one unchecks the other.
    auto *kinds = new QHBoxLayout(GroupBox1);
    kinds->addWidget(rdParcial);
    kinds->addWidget(rdTotal);
    Button1 = button(this, "Button1", "Cortar");
    Button2 = button(this, "Button2", "Sair");

    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttonRow({Button1, Button2}));
    setMinimumWidth(260);

    // Cortar sends the cut at once, with no confirmation step in between.
    connect(Button1, &QPushButton::clicked, this, &TfrmCortarPapel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmCortarPapel::Button2Click);
}

void TfrmCortarPapel::Button1Click() {
    const int32_t cut = rdParcial->isChecked() ? 1 : 0; // full cut also when neither is chosen
    checkAndDone(DeviceGateway::AcionaGuilhotinaMFD(cut));
}

void TfrmCortarPapel::Button2Click() {
    close();
}
