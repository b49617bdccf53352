#pragma once
#include "dialogs/status/QueryKit.h"

// The programmed tax rates, as the printer lists them.
class TfrmAliquotas : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmAliquotas(QWidget *owner);

    QPlainTextEdit *Memo1;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
