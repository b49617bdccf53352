#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The three steps of a management report as three buttons: open, print (as often as
// wanted), close. The report itself lives in the printer.
class TfrmRelatorioGerencial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioGerencial(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QLabel *Label1, *Label2;
    QLineEdit *edtRelatorioGerencial;
    QPlainTextEdit *mmTextoRelatorio;
    QPushButton *btnAbrir, *btnImprimir, *btnFechar, *btnSair;

public slots:
    void btnAbrirClick();
    void btnImprimirClick();
    void btnFecharClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
