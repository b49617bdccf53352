#pragma once
// The main window: the menu bar, the named actions and the status bar.
#include <QDialog>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace forms {
class FormsResultUi;
}

class TfrmDemoZel : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmDemoZel(QWidget *parent = nullptr);
    ~TfrmDemoZel() override;

    QMenuBar *mnuPrincipal;
    QStatusBar *StatusBar1;
    QLabel *panelStatus, *panelPrinter, *panelDate; // the three panels, left to right
    QObject *ActionList1;

    // The action or menu item of that name (nullptr when there is none).
    QAction *action(const QString &name) const;
    QAction *menuItem(const QString &name) const;

    // Opens a dialog the standard way: a new instance owned by the main window, an optional
    // adjustment, shown modally, destroyed when it closes.
    template <class Dialog> void openDialog(const std::function<void(Dialog &)> &adjust = {}) {
        auto *dialog = new Dialog(this);
        if (adjust)
            adjust(*dialog);
        showModal(*dialog);
        delete dialog;
    }

    // Tests replace the modal loop, so that opening a dialog never blocks.
    static std::function<void(QDialog &)> modalOverride;

public slots:
    void actConectarExecute();
    void actDesconectarExecute();
    void AbrirGaveta1Click();
    void actSairExecute();
    void actCancelCupomExecute();
    void Emitirsegundavia1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu();
    void showModal(QDialog &dialog);
    std::map<QString, QAction *> actions_, items_;
    std::unique_ptr<forms::FormsResultUi> resultUi_;
    bool shown_ = false;
};

// The one main window, reached by the result checks through its status bar.
extern TfrmDemoZel *frmDemoZel;
