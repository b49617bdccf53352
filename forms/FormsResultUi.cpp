#include "forms/FormsResultUi.h"

#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"

#include <QLabel>

namespace forms {

void FormsResultUi::showError(const std::string &text) {
    errorBox(fromAnsi(text));
}

void FormsResultUi::setStatusText(const std::string &text) {
    if (panel_)
        panel_->setText(fromAnsi(text));
}

} // namespace forms
