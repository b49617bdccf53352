#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The printer's clock.
class TfrmDataHora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDataHora(QWidget *owner);

    QLabel *lblData, *lblHora;
    QLineEdit *edtData, *edtHora;
    QPushButton *Button1, *Button3;

public slots:
    void Button1Click();
    void Button3Click();
};
