#pragma once
#include "dialogs/programming/NamingDialog.h"

// Names a non-fiscal totalizer; the index is read as a whole number first.
class TfrmDefCupomNaoFiscal : public dialogs::NamingDialog {
    Q_OBJECT
public:
    explicit TfrmDefCupomNaoFiscal(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

public slots:
    void btnOKClick() override;
};
