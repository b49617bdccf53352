#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The names of management reports 0 to 19; every capture appends another twenty rows.
class TfrmStatusRelatGerenciais : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusRelatGerenciais(QWidget *owner);

    QLabel *Label1;
    QTableWidget *tbRelatoriosGerenciais;
    QPushButton *btCapturar, *Button2;

public slots:
    void btCapturarClick();
    void Button2Click();
};
