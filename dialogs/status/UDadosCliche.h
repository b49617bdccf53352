#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The owner's data: ECF and store numbers, the header text (one more memo line per read),
// CNPJ, state and municipal registrations.
class TfrmDadosCliche : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosCliche(QWidget *owner);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *edtECF, *edtCNPJ, *edtIE, *edtIM, *edtLoja;
    QPlainTextEdit *Memo1;
    QPushButton *btnOk, *btnSair;

public slots:
    void Button1Click();
    void btnSairClick();
};
