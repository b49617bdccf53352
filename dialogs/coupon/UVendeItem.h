#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace dialogs {
class RadioGroup;
}

// Sells one item of the open fiscal coupon; stays open for the next one.
class TfrmVendeItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVendeItem(QWidget *owner);

    QGroupBox *GroupBox1, *grpbDesconto, *grpbValorUnitario;
    QLabel *lblCodProd, *lblDesc, *lblAliq, *lblDecimais, *lblR, *lblQuant;
    QLineEdit *edtCodProduto, *edtDescricao, *edtAliquota, *edtValorDesconto, *edtR, *edtQuantidade;
    QRadioButton *rbPorcentagem, *rbValor, *rb2, *rb3;
    dialogs::RadioGroup *rgTipoQuantidade;
    QPushButton *btnVenderItem, *btnSair;

public slots:
    void btnVenderItemClick();
    void btnSairClick();
};
