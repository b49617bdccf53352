#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace dialogs {
class RadioGroup;
}

// Discount or surcharge on the subtotal, or the cancellation of one already given.
class TfrmAlterarSubtotal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlterarSubtotal(QWidget *owner);

    QCheckBox *cbCancelar;
    dialogs::RadioGroup *rgOperacao, *rgValorPerc;
    QLabel *Label2;
    QLineEdit *edtValorPerc;
    QPushButton *btnOk, *btnSair;

public slots:
    void btnOkClick();
    void btnSairClick();
};
