#pragma once
#include "dialogs/status/QueryKit.h"

// The number of the last item sold.
class TfrmStatusNumeroItens : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmStatusNumeroItens(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLineEdit *edtNumItens;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
