#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace dialogs {
class RadioGroup;
}

// Shows whether coupon totals are rounded or truncated, and programs either.
class TfrmAlterarFormaTotalizacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlterarFormaTotalizacao(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *lblForma, *Label1, *Label2;
    QLineEdit *edtTotalizacaoAtual;
    dialogs::RadioGroup *rgOp;
    QPushButton *btnCapturar, *btnDefinir, *btnSair;

public slots:
    void btnCapturarClick();
    void btnDefinirClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
