#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace sintegra {

// The record types asked for: 60D 4, 60I 8, 60R 16, added up.
int mask(bool tipo60D, bool tipo60I, bool tipo60R);
// The month as the library takes it: index 0 (January) gives "1".
QString monthText(int itemIndex);
// The year, read as a signed 16-bit value like the up-down keeps it.
QString yearText(int position);

} // namespace sintegra

// One month's Sintegra records from the printer's memory into "Sintegra.txt".
class TfrmRelatoriosSintegra : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatoriosSintegra(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QPushButton *btnGerar, *btnVisualizarArq, *btnSair;
    QGroupBox *grpPeriodo;
    QLabel *Label1;
    QComboBox *cmbMes;
    QSpinBox *updContador;
    QLineEdit *edtAno; // the up-down's own edit
    QLabel *lblAno;    // the labeled edit's label
    QGroupBox *GroupBox1;
    QCheckBox *chkTipo60I, *chkTipo60R, *chkTipo60D, *chkTipo60A, *chkTipo60M, *chkTipo75;

public slots:
    void FormCreate();
    void btnGerarClick();
    void btnVisualizarArqClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
