#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The Z reduction, with the date and time as the operator types them.
class TfrmReducaoZ : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReducaoZ(QWidget *owner);

    QLabel *Label1;
    QLineEdit *edtData;
    QPushButton *Button1, *Button2;
    QLabel *Label2;
    QLineEdit *edtHora;

public slots:
    void Button1Click();
    void Button2Click();
};
