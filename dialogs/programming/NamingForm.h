#pragma once
// The form shared by the three naming dialogs (management report, non-fiscal totalizer,
// department): index and name, with the OK and exit buttons below.
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

struct NamingControls {
    QLabel *&Label1, *&Label2;
    QLineEdit *&edtIndice, *&edtNome;
    QPushButton *&btnOK, *&btnSair;
};

void layNamingForm(QDialog *dialog, const NamingControls &controls);

} // namespace dialogs
