/*
 * Lists the names of the printer's twenty management reports in a two-column table of index and
 * description. Each capture asks DeviceGateway for every index from 01 to 20. It cleans the
 * returned name and appends one row per index. Nothing clears the table, so each capture adds
 * twenty more rows.
 */
#include "dialogs/status/UStatusRelatoriosGerenciais.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "dialogs/status/QueryText.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dialogs;

namespace {
constexpr int kReports = 20;
constexpr size_t kNameLength = 60;
} // namespace

TfrmStatusRelatGerenciais::TfrmStatusRelatGerenciais(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmStatusRelatGerenciais::build() {
    setObjectName("frmStatusRelatGerenciais");
    setWindowTitle(tr8("Status dos Relatórios Gerenciais"));
    tbRelatoriosGerenciais = valueList(this, "tbRelatoriosGerenciais", "Indice", "Descrição");
    Label1 = label(this, "Label1", "Relatórios Gerenciais", tbRelatoriosGerenciais);
    btCapturar = button(this, "btCapturar", "Capturar");
    Button2 = button(this, "Button2", "Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(Label1);
    // Stretch factor 1 gives the table all spare height as the dialog grows.
    top->addWidget(tbRelatoriosGerenciais, 1);
    top->addLayout(buttonRow({btCapturar, Button2}));
    resize(420, 420);

    connect(btCapturar, &QPushButton::clicked, this, &TfrmStatusRelatGerenciais::btCapturarClick);
    connect(Button2, &QPushButton::clicked, this, &TfrmStatusRelatGerenciais::Button2Click);
}

void TfrmStatusRelatGerenciais::btCapturarClick() {
    // The reports as the printer numbers them everywhere: 01 to 20.
    for (int i = 1; i <= kReports; ++i) {
        // Pre-sized to 60 spaces, so the gateway has room to write the name in place.
        std::string name(kNameLength, ' ');
        // Always two digits: 7 becomes "07", 12 stays "12".
        const std::string index = (i < 10 ? "0" : "") + std::to_string(i);
        // Not checked: a failed read shows as an empty name, the call log has the rest.
        DeviceGateway::LeNomeRelatorioGerencial(index, name);
        // Cut at the first zero byte, stripped of control characters, then converted from ANSI to
        // a QString.
        QString shown = forms::fromAnsi(trimControls(gateway::untilZero(name)));
        // A dash keeps a nameless report from showing a blank description cell.
        if (shown.isEmpty())
            shown = "-";
        // Appended rather than set, so a second capture leaves 40 rows.
        appendRow(tbRelatoriosGerenciais, QString::fromStdString(index), shown);
    }
}

void TfrmStatusRelatGerenciais::Button2Click() {
    close();
}
