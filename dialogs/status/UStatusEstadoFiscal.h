#pragma once
#include "dialogs/LateBuild.h"
#include "dialogs/status/StatusBits.h"

#include <QDialog>
#include <memory>

class QPushButton;

// The extended fiscal state word, one box per meaningful bit; each read shows the latest
// word alone.
class TFrmStatusEstadoFiscal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmStatusEstadoFiscal(QWidget *owner, dialogs::Build when = dialogs::Build::Now);
    ~TFrmStatusEstadoFiscal() override;

    QGroupBox *GroupBox1;
    QCheckBox *ChkBoxEstornoCredDeb, *ChkBoxPermiteCancelamentoCNF, *ChkBoxTotalizandoCupom,
        *ChkBoxRelGerencialAberto, *ChkBoxComprovanteCredDeb, *ChkBoxCNVAberto;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<dialogs::BitBoxes> bits_;

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
