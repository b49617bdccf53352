#pragma once
// The form shared by the three naming dialogs (management report, non-fiscal totalizer,
// department): index and name, with the OK and exit buttons below. Each says what OK does.
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

class NamingDialog : public QDialog {
    Q_OBJECT
public:
    NamingDialog(QWidget *owner, const char *name, const char *caption, Build when = Build::Now);

    QLabel *Label1, *Label2;
    QLineEdit *edtIndice, *edtNome;
    QPushButton *btnOK, *btnSair;

public slots:
    virtual void btnOKClick() = 0;
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();

private:
    const char *name_, *caption_;
};

} // namespace dialogs
