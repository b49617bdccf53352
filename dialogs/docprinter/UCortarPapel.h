#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// Cuts the paper, partly or fully.
class TfrmCortarPapel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCortarPapel(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QGroupBox *GroupBox1;
    QRadioButton *rdParcial, *rdTotal;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
