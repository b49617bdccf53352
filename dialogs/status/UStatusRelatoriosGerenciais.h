#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The names of management reports 0 to 19; every capture appends another twenty rows.
class TfrmStatusRelatGerenciais : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusRelatGerenciais(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1;
    QTableWidget *tbRelatoriosGerenciais;
    QPushButton *btCapturar, *Button2;

public slots:
    void btCapturarClick();
    void Button2Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
