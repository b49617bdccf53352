#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Cancels an item: of the fiscal coupon when ItemFiscal is set, else of the non-fiscal receipt.
class TfrmCancelarItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCancelarItem(QWidget *owner);

    QLabel *Label1;
    QLineEdit *edtNumItem;
    QPushButton *btnConectar, *btnSair;

public slots:
    void btnConectarClick();
    void btnSairClick();
};
