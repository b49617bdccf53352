#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Prints a bank check on the document printer; the banks offered are the sections of
// "Cheques.ini" in the working directory, read as the dialog is shown.
class TfrmImprimeCheque : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImprimeCheque(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QComboBox *cbxBancos;
    QLineEdit *edtValor, *edtFavorecido, *edtCidade;
    QDateEdit *dtpData;
    QPlainTextEdit *mmMensagem;
    QPushButton *btnImprimir, *btnSair;

public slots:
    void FormActivate();
    void btnImprimirClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
    void showEvent(QShowEvent *event) override;

private:
    bool activated_ = false;
};
