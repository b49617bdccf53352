#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Shows the printer's date, time and daylight saving state, and switches daylight saving.
class TfrmProgramaHorarioVerao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgramaHorarioVerao(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1, *label2, *Label3, *lblHorarioVerao;
    QLineEdit *edtData, *edtHora;
    QPushButton *btnCapturar, *btnProgramaHorarioVerao, *btnSair;

public slots:
    void btnCapturarClick();
    void btnProgramaHorarioVeraoClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
