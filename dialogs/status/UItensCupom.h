#pragma once
#include "dialogs/status/QueryKit.h"

// The number of the last item sold.
class TfrmStatusNumeroItens : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmStatusNumeroItens(QWidget *owner);

    QLineEdit *edtNumItens;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
