#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace dialogs {
class RadioGroup;
}

// Programs one more tax rate, ICMS or ISSQN, as typed.
class TfrmDefAliq : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefAliq(QWidget *owner);

    dialogs::RadioGroup *rgAliq;
    QLabel *Label4, *Label2;
    QLineEdit *edtPerc;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();
};
