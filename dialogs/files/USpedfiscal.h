#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sped {

// The message for the library's answer; empty when the answer has none.
QString resultMessage(int32_t result);

} // namespace sped

// The SPED Fiscal records from a detail tape download. Closed with the window's close box.
class TfrmSPEDFiscal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSPEDFiscal(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1;
    QLineEdit *edtPathMFD, *edtCfop, *edtCodobs, *edtAliqPis;
    QComboBox *cboxPerfil;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QPushButton *Button1;
    QLineEdit *edtAliqCOFINS;
    QLabel *Label9;
    QLineEdit *edtPathRetorno, *edtDtini, *edtDtFin;

public slots:
    void Button1Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
