#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Programs one more payment method, with or without linked receipts.
class TfrmDefMeioPgto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefMeioPgto(QWidget *owner);

    QLabel *Label3;
    QLineEdit *edtNome;
    QCheckBox *cbVinculado;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
