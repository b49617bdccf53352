#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a non-fiscal receipt for a customer.
class TfrmAbreCNF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbreCNF(QWidget *owner);

    QLabel *lblCGC, *lblNome, *lblEnd;
    QLineEdit *edtCGC, *edtNome, *edtEnd;
    QPushButton *btnOk, *btnSair;

public slots:
    void btnOkClick();
    void btnSairClick();
};
