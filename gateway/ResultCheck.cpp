/*
 * Turns library result codes into operator messages and status through one registered ResultUi;
 * while none is set, messages and status are dropped. CheckResult treats 1 as success, 0 as a
 * device error whose text comes from RetornoImpressora, and other codes through a fixed table,
 * then always polls the printer state. ShowLibraryError instead reads the error straight from the
 * library table. All operator texts are built in cp1252.
 */
#include "gateway/ResultCheck.h"

#include "base/Cp1252.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"

namespace gateway {

namespace {
// Not owned here; setResultUi(nullptr) detaches the UI, after which errors and status updates are
// silently dropped.
ResultUi *g_ui = nullptr;

std::string ansi(const char *utf8) {
    return base::utf8ToCp1252(utf8);
}

void showError(const std::string &text) {
    if (g_ui)
        g_ui->showError(text);
}

std::string fixedMessage(int32_t result) {
    switch (result) {
    case -2:
        return ansi("Erro Nº -2 - Parâmetro inválido");
    case -4:
        return ansi("Erro Nº -4 - Arquivo ini não encontrado ou parâmetro inválido para o nome da porta");
    case -5:
        return ansi("Erro Nº -5 - Erro ao abrir a porta de comunicação");
    case -27:
        return ansi("Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3)");
    default:
        return ansi("Erro não identificado");
    }
}
} // namespace

const std::string MsgSucesso = ansi("Operação executada com Sucesso!");
const std::string MsgFalha = ansi("Falha na execução da operação!");
const std::string SecaoSistema = "Sistema";

void setResultUi(ResultUi *ui) {
    g_ui = ui;
}
ResultUi *resultUi() {
    return g_ui;
}

bool FormatLastError(std::string &text) {
    int32_t code = 0;
    std::string message;
    const int32_t r = DeviceGateway::RetornoImpressora(code, message);
    // untilZero cuts the message at its terminator before it joins the text; the text is built
    // even when the query fails, with code 0 if the library left it untouched.
    text = ansi("Erro nº: ") + std::to_string(code) + " - " + untilZero(message);
    return r == 1;
}

bool CheckResult(int32_t result) {
    const bool ok = result == 1;
    if (!ok) {
        std::string message;
        if (result == 0) {
            if (!FormatLastError(message))
                message = ansi("Erro na comunicação.");
        } else {
            message = fixedMessage(result);
        }
        showError(message);
    }
    int32_t ack = 0, st1 = 0, st2 = 0;
    // The state query runs on success and failure alike; the panel is updated only when that query
    // returns 1 and a UI is set.
    if (DeviceGateway::VerificaEstadoImpressora(ack, st1, st2) == 1 && g_ui) {
        g_ui->setStatusText("ACK: " + std::to_string(ack) + " ST1: " + std::to_string(st1) +
                            " ST2: " + std::to_string(st2));
        g_ui->setStatusBytes(ack, st1, st2);
    }
    return ok;
}

bool ShowLibraryError(int32_t result) {
    if (result == 1)
        return true;
    int32_t code = 0;
    // The library may write up to the full error-text length, so the buffer gets all of it.
    std::string buffer(TOLVO_LEN_RETORNO_IMPRESSORA, ' ');
    // Guards an unbound table, such as a fake without this entry; then code stays 0 and the buffer
    // stays blank.
    if (api().Tolvo_RetornoImpressora)
        api().Tolvo_RetornoImpressora(&code, buffer.data());
    showError(ansi("Erro Nº ") + std::to_string(code) + "\r\n" + untilZero(buffer));
    return false;
}

} // namespace gateway
