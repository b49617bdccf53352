#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a non-fiscal receipt for a customer.
class TfrmAbreCNF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbreCNF(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *lblCGC, *lblNome, *lblEnd;
    QLineEdit *edtCGC, *edtNome, *edtEnd;
    QPushButton *btnOk, *btnSair;

public slots:
    void btnOkClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
