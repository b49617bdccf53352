/*
 * Passes result-check output to the operator: errors go to the error box, and status text and a
 * tooltip built from the status bytes go to the panel.
 */
#include "forms/FormsResultUi.h"

#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/StatusTip.h"

#include <QLabel>

namespace forms {

void FormsResultUi::showError(const std::string &text) {
    errorBox(fromAnsi(text));
}

void FormsResultUi::setStatusText(const std::string &text) {
    // panel_ is a QPointer, so it reads null when no label was given or the label was deleted, and
    // status updates are then dropped.
    if (panel_)
        panel_->setText(fromAnsi(text));
}

void FormsResultUi::setStatusBytes(int32_t ack, int32_t st1, int32_t st2) {
    if (panel_)
        panel_->setToolTip(statusTip(ack, st1, st2));
}

} // namespace forms
