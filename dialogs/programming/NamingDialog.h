#pragma once
// The form shared by the three naming dialogs (management report, non-fiscal totalizer,
// department): index and name, with the OK and exit buttons below. Each says what OK does.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

class NamingDialog : public QDialog {
    Q_OBJECT
public:
    NamingDialog(QWidget *owner, const char *name, const char *caption);

    QLabel *Label1, *Label2;
    QLineEdit *edtIndice, *edtNome;
    QPushButton *btnOK, *btnSair;

public slots:
    virtual void btnOKClick() = 0;
    void btnSairClick();
};

} // namespace dialogs
