#pragma once
#include "dialogs/status/QueryKit.h"

// The change given today.
class TfrmStatusTroco : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmStatusTroco(QWidget *owner);

    QLineEdit *edtTroco;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
