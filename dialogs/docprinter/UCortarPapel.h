#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// Cuts the paper, partly or fully.
class TfrmCortarPapel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCortarPapel(QWidget *owner);

    QGroupBox *GroupBox1;
    QRadioButton *rdParcial, *rdTotal;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();
};
