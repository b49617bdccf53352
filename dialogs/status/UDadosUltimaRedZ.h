#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// The last Z reduction, one field per row: its counters, totalizers, tax rates and date.
class TfrmDadosUltimaRedZ : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosUltimaRedZ(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QTableWidget *grdDadosReducao;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
