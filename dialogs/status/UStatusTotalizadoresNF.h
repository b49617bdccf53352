#pragma once
#include "dialogs/status/QueryKit.h"

// The non-fiscal totalizers, as the printer lists them.
class TfrmTotalizadoresNF : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmTotalizadoresNF(QWidget *owner);

    QPlainTextEdit *edtTotalizadoresNF;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();
};
