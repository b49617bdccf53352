/*
 * Shows the printer's identity data: brand, model, firmware version, serial number, grand total,
 * owner count, the basic software's recording date and time, and the national identification code.
 * The constructor puts the first four rows in a top form, the recording date and time in a group
 * box, and the last three rows below it, all as plain edits. A capture runs two queries. Each
 * fills its edits only when it returns 1, and neither result goes through CheckResult here.
 */
#include "dialogs/status/UDadosECF.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmDadosECF::TfrmDadosECF(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDadosECF");
    setWindowTitle(tr8("Dados do Emissor de Cupom Fiscal"));
    GroupBox1 = new QGroupBox(tr8("Dados Software Básico"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto *form = new QFormLayout;
    auto *software = new QFormLayout(GroupBox1);
    // Builds one labelled edit, parented to this dialog or to the group box, and appends it to the
    // given form; the reference parameters hand the new widgets back to the named members.
    const auto row = [](QFormLayout *in, QWidget *parent, QLabel *&l, const char *labelName,
                        const char *caption, QLineEdit *&e, const char *name) {
        e = edit(parent, name); // editable, though nothing reads them back
        l = label(parent, labelName, caption, e);
        in->addRow(l, e);
    };
    row(form, this, Label1, "Label1", "Marca:", edtMarca, "edtMarca");
    row(form, this, Label2, "Label2", "Modelo:", edtModelo, "edtModelo");
    row(form, this, Label3, "Label3", "Versão do Software Básico:", edtVersao, "edtVersao");
    row(form, this, Label4, "Label4", "Número de Série:", edtNroSerie, "edtNroSerie");
    row(software, GroupBox1, Label5, "Label5", "Data Gravação:", edtDataSoftBasico, "edtDataSoftBasico");
    row(software, GroupBox1, Label6, "Label6", "Hora Gravação:", edtHoraSoftBasico, "edtHoraSoftBasico");
    auto *rest = new QFormLayout;
    row(rest, this, Label7, "Label7", "Grande Total:", edtGrandeTotal, "edtGrandeTotal");
    row(rest, this, Label8, "Label8", "Numero de Proprietários:", edtNumProprietarios, "edtNumProprietarios");
    row(rest, this, Label9, "Label9", "Cod. Nacional de Identificação:", edtCNI, "edtCNI");
    btnOK = button(this, "btnOK", "&Capturar");
    btnSair = button(this, "btnSair", "&Sair");
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(GroupBox1);
    top->addLayout(rest);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(420);

    connect(btnOK, &QPushButton::clicked, this, &TfrmDadosECF::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDadosECF::btnSairClick);
    centreOnDesktop(this);
}

void TfrmDadosECF::btnOKClick() {
    // The eight answers start as empty strings, unlike the space-filled buffers used by the other
    // capture slots in these dialogs.
    std::string brand, model, firmware, serial, grandTotal, owners, date, time;
    // Each of its queries reports its own failure; only the last one's result decides.
    if (DeviceGateway::LeDadosECF(brand, model, firmware, serial, grandTotal, owners, date, time) == 1) {
        edtMarca->setText(answerText(brand));
        edtModelo->setText(answerText(model));
        edtVersao->setText(answerText(firmware));
        edtNroSerie->setText(answerText(serial));
        edtGrandeTotal->setText(answerText(grandTotal));
        edtNumProprietarios->setText(answerText(owners));
        edtDataSoftBasico->setText(answerText(date));
        edtHoraSoftBasico->setText(answerText(time));
    }
    // This query runs even when the first one fails, so the code edit can update while the other
    // eight edits keep their old values.
    std::string cni;
    if (DeviceGateway::LeCodigoNacionalIdentificacaoECF(cni) == 1) // silent on failure
        edtCNI->setText(answerText(cni));
}

void TfrmDadosECF::btnSairClick() {
    close();
}
