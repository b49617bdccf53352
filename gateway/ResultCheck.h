#pragma once
// The two result checks and the shared texts. The operator is reached through ResultUi,
// which the console implements with its error box and status bar.
#include <cstdint>
#include <string>

namespace gateway {

class ResultUi {
public:
    virtual ~ResultUi() = default;
    // The error box: title "Erro", stop icon, OK; waits until closed. Text in cp1252.
    virtual void showError(const std::string &text) = 0;
    // The middle panel of the main window's status bar. Text in cp1252.
    virtual void setStatusText(const std::string &text) = 0;
    // The same three bytes as numbers, right after setStatusText, for what explains them.
    virtual void setStatusBytes(int32_t /*ack*/, int32_t /*st1*/, int32_t /*st2*/) {}
};

void setResultUi(ResultUi *ui);
ResultUi *resultUi();

// Shared texts (cp1252).
extern const std::string MsgSucesso;   // "Operação executada com Sucesso!"
extern const std::string MsgFalha;     // "Falha na execução da operação!"
extern const std::string SecaoSistema; // "Sistema"

// For gateway operations: explains a failure, then always refreshes the status panel.
bool CheckResult(int32_t result);

// For direct library calls: explains a failure with the printer's own code and text.
bool ShowLibraryError(int32_t result);

// "Erro nº: " + code + " - " + message; true when the error query returned 1.
bool FormatLastError(std::string &text);

} // namespace gateway
