#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Reverses a linked non-fiscal receipt.
class TfrmEstornoVinculado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEstornoVinculado(QWidget *owner);

    QLabel *lblCGC, *lblNome, *lblEnd;
    QLineEdit *edtCGC, *edtNome, *edtEnd;
    QPushButton *btnOk, *btnSair;

public slots:
    void btnOkClick();
    void btnSairClick();
};
