#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Who the printer is: brand, model, firmware, serial number, totals, owner substitutions, the
// basic software's recording date and time, and the national identification code.
class TfrmDadosECF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosECF(QWidget *owner);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *edtMarca, *edtModelo, *edtVersao, *edtNroSerie, *edtDataSoftBasico, *edtHoraSoftBasico,
        *edtGrandeTotal, *edtNumProprietarios, *edtCNI;
    QGroupBox *GroupBox1;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
