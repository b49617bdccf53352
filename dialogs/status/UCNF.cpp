/*
 * Reads the printer's non-fiscal partial totals with one query and shows them: the sales go to a
 * read-only memo as one line, and the surcharges, discounts and cancellations go to three edits.
 * The constructor lays out and connects everything at once. The capture slot clears the memo
 * first, so each read shows only the latest sales line.
 */
#include "dialogs/status/UCNF.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "dialogs/status/QueryText.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmCNF::TfrmCNF(QWidget *owner) : QDialog(owner) {
    setObjectName("frmCNF");
    setWindowTitle(tr8("Comprovantes Não Fiscais - CNF's"));
    mmVendas = memo(this, "mmVendas", "");
    mmVendas->setReadOnly(true);
    Label1 = label(this, "Label1", "Montante das Vendas Não Fiscais:", mmVendas);
    edtAcrescNF = shownEdit(this, "edtAcrescNF");
    Label2 = label(this, "Label2", "Montante dos Acréscimos:", edtAcrescNF);
    edtDescNF = shownEdit(this, "edtDescNF");
    Label3 = label(this, "Label3", "Montante dos Descontos:", edtDescNF);
    edtCancNF = shownEdit(this, "edtCancNF");
    Label4 = label(this, "Label4", "Montante dos Cancelamentos:", edtCancNF);
    btnOK = button(this, "btnOK", "&Capturar");
    btnSair = button(this, "btnSair", "&Sair");

    auto *amounts = new QFormLayout;
    amounts->addRow(Label2, edtAcrescNF);
    amounts->addRow(Label3, edtDescNF);
    amounts->addRow(Label4, edtCancNF);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(mmVendas, 1);
    top->addLayout(amounts);
    top->addLayout(buttonRow({btnOK, btnSair}));
    resize(460, 320);

    connect(btnOK, &QPushButton::clicked, this, &TfrmCNF::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCNF::btnSairClick);
    centreOnDesktop(this);
}

void TfrmCNF::btnOKClick() {
    // The memo is emptied before the query runs, so a failed query leaves it blank while the three
    // edits keep the previous read's values.
    mmVendas->clear();
    // The four answers start as strings of spaces of fixed length: 210 characters for the sales
    // and 14 for each amount.
    std::string sales(210, ' '), surcharges(14, ' '), discounts(14, ' '), cancellations(14, ' ');
    if (!gateway::CheckResult(
            DeviceGateway::VerificaTotalizadoresParciaisMFD(sales, surcharges, discounts, cancellations)))
        return;
    // Only the sales answer goes through untilZero and salesLine before the ANSI conversion; the
    // three amounts go straight to answerText.
    mmVendas->appendPlainText(forms::fromAnsi(salesLine(gateway::untilZero(sales))));
    edtAcrescNF->setText(answerText(surcharges));
    edtDescNF->setText(answerText(discounts));
    edtCancNF->setText(answerText(cancellations));
}

void TfrmCNF::btnSairClick() {
    close();
}
