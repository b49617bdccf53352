#pragma once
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
    explicit TfrmRelatorioGerencial(QWidget *owner);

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
};
