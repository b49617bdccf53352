#pragma once
// The result checks' way to the operator: the error box and a status panel.
#include "gateway/ResultCheck.h"

#include <QPointer>

class QLabel;

namespace forms {

class FormsResultUi : public gateway::ResultUi {
public:
    explicit FormsResultUi(QLabel *statusPanel) : panel_(statusPanel) {}
    void showError(const std::string &text) override;
    void setStatusText(const std::string &text) override;
    void setStatusBytes(int32_t ack, int32_t st1, int32_t st2) override;

private:
    QPointer<QLabel> panel_;
};

} // namespace forms
