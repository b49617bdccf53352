#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Registers one entry of the open non-fiscal receipt under a non-fiscal code.
class TfrmEmiteItemNF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmiteItemNF(QWidget *owner);

    QLabel *lblCodNF, *lblValor;
    QLineEdit *edtCodNF, *edtValor;
    QPushButton *btnConectar, *btnSair;

public slots:
    void btnConectarClick();
    void btnSairClick();
};
