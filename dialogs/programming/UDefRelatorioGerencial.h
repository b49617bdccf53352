#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Names a management report; the index goes to the printer as typed.
class TfrmDefRelatorioGerencial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefRelatorioGerencial(QWidget *owner);

    QLabel *Label1, *Label2;
    QLineEdit *edtIndice, *edtNome;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
