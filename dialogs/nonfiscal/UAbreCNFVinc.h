#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a linked non-fiscal receipt for a payment method, an amount and a coupon.
class TAbreCNFVinc : public QDialog {
    Q_OBJECT
public:
    explicit TAbreCNFVinc(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *lblPag, *lblValor, *lblCOO;
    QLineEdit *edtPag, *edtValor, *edtCOO;
    QPushButton *btnOk, *btnSair;

public slots:
    void btnOkClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
