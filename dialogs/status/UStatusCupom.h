#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The coupon's counters and totals: six queries, each shown when it succeeds.
class TfrmStatusCupom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusCupom(QWidget *owner);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *edtECF, *edtNroCupom, *edtHora, *edtData, *edtSubtotal, *edtGT, *edtQtdeItens;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
