#pragma once
#include "dialogs/status/QueryKit.h"

// The change given today.
class TfrmStatusTroco : public dialogs::OneQueryDialog {
    Q_OBJECT
public:
    explicit TfrmStatusTroco(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLineEdit *edtTroco;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
