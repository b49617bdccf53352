#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The amount still to be paid on the current coupon, as the payment dialog counts it: set
// from the printer's subtotal each time the dialog is shown, lowered by each payment.
extern double ValorASerPago;

// The printer's subtotal (two implied decimals, no separator) as an amount text with the
// regional decimal comma before its last two digits: " 00000000001500" -> "000000000015,00".
QString subtotalWithComma(const QString &subtotal);

// Registers payments of the current coupon and shows what remains to be paid.
class TfrmPagamento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPagamento(QWidget *owner);

    QLabel *Label2, *Label3, *Label1, *Label4;
    QLineEdit *edtValorCupom, *edtCodMeio, *edtValor;
    QPushButton *btnConectar, *btnSair;

public slots:
    void FormShow();
    void btnConectarClick();
    void btnSairClick();

protected:
    void showEvent(QShowEvent *event) override;
};
