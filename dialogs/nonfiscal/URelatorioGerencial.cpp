/*
 * Gives the management report three group boxes with one button each, for open, print and close,
 * plus an exit button. Each click makes one gateway call and passes its code to CheckResult. The
 * dialog keeps no state between clicks, so nothing here enforces the open, print, close order.
 * Print can be repeated, and each call is answered on its own.
 */
#include "dialogs/nonfiscal/URelatorioGerencial.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// Makes a group box with a translated caption and an object name. Parenting it to the dialog means
// Qt deletes it together with the dialog.
QGroupBox *step(QWidget *parent, const char *name, const char *caption) {
    auto *g = new QGroupBox(tr8(caption), parent);
    g->setObjectName(name);
    return g;
}

} // namespace

TfrmRelatorioGerencial::TfrmRelatorioGerencial(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmRelatorioGerencial::build() {
    setObjectName("frmRelatorioGerencial");
    setWindowTitle(tr8("Relatório Gerencial"));

    GroupBox1 = step(this, "GroupBox1", "Abre Relatório Gerencial");
    edtRelatorioGerencial = edit(GroupBox1, "edtRelatorioGerencial");
    Label1 = label(GroupBox1, "Label1", "Código:", edtRelatorioGerencial);
    btnAbrir = button(GroupBox1, "btnAbrir", "Abrir");
    // A layout created with GroupBox1 as parent becomes that box's layout, which is why the box's
    // children are added here and not in the dialog's layout.
    auto *open = new QHBoxLayout(GroupBox1);
    open->addWidget(Label1);
    // A stretch factor of 1 gives the code field the width the label and button leave over.
    open->addWidget(edtRelatorioGerencial, 1);
    open->addWidget(btnAbrir);

    GroupBox2 = step(this, "GroupBox2", "Usa Realtório Gerencial");
    mmTextoRelatorio = memo(GroupBox2, "mmTextoRelatorio", "Relatorio Gerencial");
    Label2 = label(GroupBox2, "Label2", "Texto:", mmTextoRelatorio);
    btnImprimir = button(GroupBox2, "btnImprimir", "Imprimir");
    auto *print = new QVBoxLayout(GroupBox2);
    print->addWidget(Label2);
    print->addWidget(mmTextoRelatorio);
    print->addLayout(buttonRow({btnImprimir}));

    GroupBox3 = step(this, "GroupBox3", "Fecha Relatório Gerencial");
    btnFechar = button(GroupBox3, "btnFechar", "Fechar");
    auto *closing = new QHBoxLayout(GroupBox3);
    closing->addStretch(1);
    closing->addWidget(btnFechar);

    btnSair = button(this, "btnSair", "Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    // Only the print group stretches, so extra height on resize goes to the text box.
    top->addWidget(GroupBox2, 1);
    top->addWidget(GroupBox3);
    top->addLayout(buttonRow({btnSair}));
    resize(420, 380);

    connect(btnAbrir, &QPushButton::clicked, this, &TfrmRelatorioGerencial::btnAbrirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelatorioGerencial::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRelatorioGerencial::btnFecharClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmRelatorioGerencial::btnSairClick);
}

void TfrmRelatorioGerencial::btnAbrirClick() {
    gateway::CheckResult(
        DeviceGateway::AbreRelatorioGerencialMFD(forms::toAnsi(edtRelatorioGerencial->text())));
}

void TfrmRelatorioGerencial::btnImprimirClick() {
    // memoToAnsi converts the whole memo, so every line is sent in a single call. The text is not
    // cleared, and printing again sends the same text.
    gateway::CheckResult(
        DeviceGateway::RelatorioGerencial(forms::memoToAnsi(mmTextoRelatorio->toPlainText())));
}

void TfrmRelatorioGerencial::btnFecharClick() {
    // This call takes no argument and acts on whatever report the device has open.
    gateway::CheckResult(DeviceGateway::FechaRelatorioGerencial());
}

void TfrmRelatorioGerencial::btnSairClick() {
    close();
}
