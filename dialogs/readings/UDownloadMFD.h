#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The parameters of the last detail tape download. One set for the whole run of the program,
// shared by every instance of the dialog: a download made in one opening is formatted in a
// later one, and each download allows exactly one formatting.
struct DownloadMFDState {
    std::string TipoDownload, DataCOOInicial, DataCOOFinal, NumProprietario, ArquivoMFD, ArquivoLeitura;
    bool DownloadExecutado = false;
};
DownloadMFDState &downloadMFDState();

// Downloads the printer's detail tape into a raw file, then has the library format it into a
// readable one. Both calls go straight to the library, unlogged.
class TfrmDownloadMFD : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDownloadMFD(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QPushButton *Button1, *Button2, *Button3;
    QLabel *Label5;
    QLineEdit *editNumProprietario;
    QLabel *Label4;
    QLineEdit *editFinal;
    QLabel *Label3;
    QLineEdit *editInicial;
    QGroupBox *GroupBox1;
    QRadioButton *rdCompleta, *rdData, *rdCOO;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void rdCompletaClick();
    void rdDataClick();
    void rdCOOClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
