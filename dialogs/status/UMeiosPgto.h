#pragma once
#include "dialogs/status/QueryKit.h"

// The payment methods, as the printer lists them.
class TfrmMeiosPgto : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmMeiosPgto(QWidget *owner);

    QPlainTextEdit *Memo1;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
