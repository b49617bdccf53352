/*
 * Declares the customer coupon dialog; its controls are public members, created by the constructor
 * and named as their objects.
 */
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a fiscal coupon for a customer.
class TfrmAbreCupom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbreCupom(QWidget *owner);

    QLabel *Label3, *Label1, *Label2;
    QLineEdit *edtCNPJ_CPF, *edtNome, *edtEndereco;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
