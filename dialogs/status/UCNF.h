#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The day's non-fiscal amounts: sales per totalizer on one line, then the surcharges,
// discounts and cancellations.
class TfrmCNF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCNF(QWidget *owner);

    QLabel *Label1;
    QPlainTextEdit *mmVendas;
    QLabel *Label2;
    QLineEdit *edtAcrescNF;
    QLabel *Label3;
    QLineEdit *edtDescNF;
    QLabel *Label4;
    QLineEdit *edtCancNF;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
