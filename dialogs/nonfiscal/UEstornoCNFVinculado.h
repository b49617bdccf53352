#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Reverses a linked non-fiscal receipt.
class TfrmEstornoVinculado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEstornoVinculado(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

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
