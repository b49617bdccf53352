/*
 * Reads the owner's data into a form: ECF and store numbers, the header text, the CNPJ, and the
 * state and municipal registrations. Button1Click runs five queries in turn, each on its own, so
 * one failure leaves only its own controls unchanged while the rest still update. The header memo
 * is never cleared, so each capture adds its text below what earlier captures left.
 */
#include "dialogs/status/UDadosCliche.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmDadosCliche::TfrmDadosCliche(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDadosCliche");
    setWindowTitle(tr8("Dados do Proprietário (Clichê)"));
    edtECF = edit(this, "edtECF", "", 30);
    Label1 = label(this, "Label1", "ECF:", edtECF);
    edtCNPJ = shownEdit(this, "edtCNPJ");
    Label2 = label(this, "Label2", "CNPJ:", edtCNPJ);
    edtIE = shownEdit(this, "edtIE");
    Label3 = label(this, "Label3", "I.E.:", edtIE);
    edtIM = shownEdit(this, "edtIM");
    Label4 = label(this, "Label4", "I.M.:", edtIM);
    edtLoja = edit(this, "edtLoja", "", 80);
    Label5 = label(this, "Label5", "Loja:", edtLoja);
    Memo1 = memo(this, "Memo1", "");
    Label6 = label(this, "Label6", "Clichê:", Memo1);
    btnOk = button(this, "btnOk", "&Capturar");
    btnSair = button(this, "btnSair", "&Sair");

    // The rows go in a different order from the labels' numbering: ECF, store and header first,
    // then CNPJ, state and municipal registration.
    auto *form = new QFormLayout;
    form->addRow(Label1, edtECF);
    form->addRow(Label5, edtLoja);
    form->addRow(Label6, Memo1);
    form->addRow(Label2, edtCNPJ);
    form->addRow(Label3, edtIE);
    form->addRow(Label4, edtIM);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnOk, btnSair}));
    resize(480, 360);

    connect(btnOk, &QPushButton::clicked, this, &TfrmDadosCliche::Button1Click);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDadosCliche::btnSairClick);
    centreOnDesktop(this);
}

void TfrmDadosCliche::Button1Click() {
    // Five queries, each checked on its own; a failure leaves its control alone.
    captureIntoEdit(edtECF, DeviceGateway::NumeroCaixa, 4);
    captureIntoEdit(edtLoja, DeviceGateway::NumeroLoja, 4);
    std::string cliche(186, ' ');
    if (gateway::CheckResult(DeviceGateway::ClicheProprietario(cliche)))
        addLineBelow(Memo1, answerText(cliche)); // one more line per read
    // The CNPJ and the state registration come from one query, so both edits change together or
    // neither does.
    std::string cnpj(18, ' '), ie(15, ' ');
    if (gateway::CheckResult(DeviceGateway::CGC_IE(cnpj, ie))) {
        edtCNPJ->setText(answerText(cnpj));
        edtIE->setText(answerText(ie));
    }
    // The municipal registration is read last, after the other four queries have already updated
    // whatever they could.
    captureIntoEdit(edtIM, DeviceGateway::InscricaoMunicipalMFD, 20);
}

void TfrmDadosCliche::btnSairClick() {
    close();
}
