#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The printer's clock.
class TfrmDataHora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDataHora(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *lblData, *lblHora;
    QLineEdit *edtData, *edtHora;
    QPushButton *Button1, *Button3;

public slots:
    void Button1Click();
    void Button3Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
