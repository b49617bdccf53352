#pragma once
#include "dialogs/LateBuild.h"
#include "dialogs/coupon/CouponRun.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Issues a whole coupon with one press and times it.
class TfrmAllCupom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAllCupom(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1;
    QLineEdit *edtNumItem;
    QPushButton *btnIniciar, *btnSair;
    QPlainTextEdit *mmLogOperacoes;

    dialogs::RunClock clock = dialogs::RunClock::system(); // tests drive their own

public slots:
    void btnIniciarClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
