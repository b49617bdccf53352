/*
 * Shows the data of the last Z reduction as a table with a fixed key per row and the values of one
 * comma-separated answer filled in order. The constructor writes the 37 keys up front. A capture
 * splits the answer and puts field n in row n, adding keyless rows for any fields beyond the
 * existing rows. When the answer has fewer fields than there are rows, the remaining rows keep
 * whatever they showed before.
 */
#include "dialogs/status/UDadosUltimaRedZ.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "dialogs/status/QueryText.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// The length of the space-filled string handed to the last-reduction query.
constexpr size_t kAnswerLength = 1279;

// The row keys in table order. Field n of the answer lands in the row of key n, so this order is
// what pairs each value with its caption.
const char *const kRows[] = {
    "Modo de redução Z",
    "Contador de reinício de operação",
    "Contador de redução z",
    "Contador de ordem de operação",
    "Contador Geral de operações não fiscais",
    "Contador de cupom fiscal",
    "Contador Geral de relatório gerencial",
    "Contador de fita detalhe emitida",
    "Contador de operação não fiscal cancelada",
    "Contador de cupom fiscal cancelado",
    "Contadores específicos de operações não fiscais",
    "Contadores específicos de relatórios gerenciais",
    "Contador de comprovantes de débito ou crédito",
    "Contador de comprovantes de débito ou crédito não emitidos",
    "Contador de comprovantes de débito ou crédito cancelados",
    "Totalizador Geral",
    "Totalizadores Parciais Tributados",
    "Totalizador de isenção de ICMS",
    "Totalizador de não incidência de ICMS",
    "Totalizador de substituição tributária de ICMS",
    "Totalizador de isenção de ISSQN",
    "Totalizador de não incidência de ISSQN",
    "Totalizador de substituição tributária de ISSQN",
    "Totalizador de descontos em ICMS",
    "Totalizador de descontos em ISSQN",
    "Totalizador de acréscimos em ICMS",
    "Totalizador de acréscimos em ISSQN",
    "Totalizador de cancelamentos em ICMS",
    "Totalizador de cancelamentos em ISSQN",
    "Totalizadores parciais não sujeitos ao ICMS",
    "Totalizador de sangria",
    "Totalizador de suprimento",
    "Totalizador de cancelamentos de não fiscais",
    "Totalizador de descontos de não fiscais",
    "Totalizador de acréscimos de não fiscais",
    "Alíquotas tributárias",
    "Data do movimento",
};

} // namespace

TfrmDadosUltimaRedZ::TfrmDadosUltimaRedZ(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDadosUltimaRedZ");
    setWindowTitle(tr8("Dados da ultima redução Z"));
    grdDadosReducao = valueList(this, "grdDadosReducao", "", "", KeyColumn::Fixed);
    // The first row starts with an empty value and every later row with a single space.
    bool first = true;
    for (const char *key : kRows) {
        appendRow(grdDadosReducao, tr8(key), first ? QString() : QStringLiteral(" "));
        first = false;
    }
    // The key column is sized once, to the keys, before any value is shown.
    grdDadosReducao->resizeColumnToContents(0);
    Button1 = button(this, "Button1", "Capturar");
    Button2 = button(this, "Button2", "Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(grdDadosReducao, 1);
    top->addLayout(buttonRow({Button1, Button2}));
    resize(640, 520);

    connect(Button1, &QPushButton::clicked, this, &TfrmDadosUltimaRedZ::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmDadosUltimaRedZ::Button2Click);
}

void TfrmDadosUltimaRedZ::Button1Click() {
    std::string answer(kAnswerLength, ' ');
    // Not checked: whatever the buffer holds is split and shown.
    DeviceGateway::DadosUltimaReducaoMFD(answer);
    const std::vector<std::string> fields = commaFields(gateway::untilZero(answer));
    for (size_t n = 0; n < fields.size(); ++n) {
        const QString value = forms::fromAnsi(fields[n]);
        // For example, with 40 fields, fields 0 to 36 overwrite the 37 keyed rows and fields 37 to
        // 39 get three new rows with empty keys. A later capture then writes into those added rows
        // as well.
        if (int(n) < grdDadosReducao->rowCount())
            setValue(grdDadosReducao, int(n), value);
        else
            appendRow(grdDadosReducao, QString(), value); // more fields than rows: rows without a key
    }
}

void TfrmDadosUltimaRedZ::Button2Click() {
    close();
}
