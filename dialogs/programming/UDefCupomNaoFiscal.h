#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Names a non-fiscal totalizer; the index is read as a whole number first.
class TfrmDefCupomNaoFiscal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefCupomNaoFiscal(QWidget *owner);

    QLabel *Label1, *Label2;
    QLineEdit *edtIndice, *edtNome;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
