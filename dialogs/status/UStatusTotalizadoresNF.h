#pragma once
#include "dialogs/status/QueryKit.h"

// The non-fiscal totalizers, as the printer lists them.
class TfrmTotalizadoresNF : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmTotalizadoresNF(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QPlainTextEdit *edtTotalizadoresNF;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
