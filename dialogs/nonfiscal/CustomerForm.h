#pragma once
// The customer form shared by the non-fiscal receipt and the reversal of a linked receipt:
// tax number, name and address, with the OK and exit buttons below.
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

struct CustomerControls {
    QLabel *&lblCGC, *&lblNome, *&lblEnd;
    QLineEdit *&edtCGC, *&edtNome, *&edtEnd;
    QPushButton *&btnOk, *&btnSair;
};

void layCustomerForm(QDialog *dialog, const CustomerControls &controls);

} // namespace dialogs
