#pragma once
#include "dialogs/files/RfdRules.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class TGeraRFDCRZThread;
class TGeraRFDDataThread;
namespace dialogs {
class RadioGroup;
}

// RFD files from the printer's memories: by text in a worker thread, or from a binary
// copy of the memories.
class TfrmGeraRFD : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGeraRFD(QWidget *owner);
    ~TfrmGeraRFD() override;

    QGroupBox *grbIntervalo;
    QProgressBar *Progresso;
    QPushButton *btIniciar;
    QLabel *Label1;
    QPushButton *btExplorar;
    QLabel *lblEmAndamento;
    QTimer *timerEmAndamento;
    dialogs::RadioGroup *rgTipoGeracao, *rgArquivoGerado;
    QLabel *Label2, *Label3;
    QLineEdit *edtInicio, *edtFim;
    QListWidget *lbxLog;
    QGroupBox *GroupBox1;
    QRadioButton *rbDtMovimentacao, *rbDtEmissao, *rbReducaoZ, *rbCOO;

    std::unique_ptr<TGeraRFDCRZThread> ThreadCRZ;
    std::unique_ptr<TGeraRFDDataThread> ThreadData;
    QDateEdit *dtpInicio = nullptr, *dtpFim = nullptr;

    // The pause between two looks at the date worker; tests shorten it.
    int dataPollMs = 1000;

    // The dialog whose progress bar the reduction worker drives: the latest one created.
    static TfrmGeraRFD *registered();

    // The operations of a run.
    void AdicionaLog(const QString &text);
    void GeraPorData(const QDateTime &first, const QDateTime &last);
    void GeraPorCRZ(const QString &firstText, const QString &lastText);
    bool LeituraBinaria();
    void GeraArquivosRFD(const QString &folder, bool oneFile);

    rfd::Interval interval() const;
    bool running() const { return running_; }

public slots:
    void FormCreate();
    void FormShow();
    void rgTipoGeracaoClick();
    void rgIntervaloGeracaoClick();
    void btIniciarClick();
    void btExplorarClick();
    void timerEmAndamentoTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The "PathRFD" setting, as the operator wrote it.
    static QString pathRFD();
    void run();
    void reportRun(int32_t result);
    bool checkFolder(const QString &folder);
    bool running_ = false;
};
