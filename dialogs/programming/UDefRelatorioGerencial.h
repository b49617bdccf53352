#pragma once
#include "dialogs/programming/NamingDialog.h"

// Names a management report; the index goes to the printer as typed.
class TfrmDefRelatorioGerencial : public dialogs::NamingDialog {
    Q_OBJECT
public:
    explicit TfrmDefRelatorioGerencial(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

public slots:
    void btnOKClick() override;
};
