#pragma once
#include "dialogs/programming/NamingDialog.h"

// Names a department; the index is read as a whole number first.
class TfrmDefDepartamento : public dialogs::NamingDialog {
    Q_OBJECT
public:
    explicit TfrmDefDepartamento(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

public slots:
    void btnOKClick() override;
};
