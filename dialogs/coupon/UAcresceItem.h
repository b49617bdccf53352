#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace dialogs {
class RadioGroup;
}

// Discount or surcharge on one item, of a fiscal coupon or (as its opener sets it up) of a
// non-fiscal receipt; the operation is the same in both.
class TfrmAcresceItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcresceItem(QWidget *owner);

    QLabel *lblOper, *lblNumItem, *lblValPerc, *lblObs;
    dialogs::RadioGroup *rgDescAcres, *rgValorPerc;
    QLineEdit *edtNumItem, *edtValorPerc;
    QPushButton *btnAcresDesc, *btnSair;

public slots:
    void btnAcresDescClick();
    void btnSairClick();
};
