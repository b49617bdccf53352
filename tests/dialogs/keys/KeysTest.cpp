// Keys and clicks as the operator's platform handles them, over every dialog: Enter typed in
// an edit presses no button, Escape closes no dialog, and a radio button's handler runs only
// when it becomes checked.
#include "app/MainMenu.h"
#include "app/UDemoZel.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/UReducaoZ.h"
#include "tests/dialogs/keys/EveryDialog.h"
#include "tests/support/DialogFixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace keys;

// QDialog presses its default button, or a focused auto-default one, on Enter. With neither flag
// on any button, Enter typed in an edit must reach no handler, call or box.
TEST_F(EveryDialog, EnterInAnEditPressesNoButton) {
    int places = 0;
    forEachDialog([&](QDialog &d) {
        const std::string dialog = d.metaObject()->className();
        for (QPushButton *b : d.findChildren<QPushButton *>()) {
            EXPECT_FALSE(b->autoDefault()) << dialog << " " << b->objectName().toStdString();
            EXPECT_FALSE(b->isDefault()) << dialog << " " << b->objectName().toStdString();
        }
        for (QWidget *w : typingPlaces(d)) {
            SCOPED_TRACE(dialog + " " + w->objectName().toStdString());
            ++places;
            w->setFocus();
            press(w, Qt::Key_Return);
            press(w, Qt::Key_Enter);
            // gtest builds the text after << only when the expectation fails, so front() is read
            // only when the list is not empty.
            EXPECT_TRUE(lib.calls.empty()) << lib.calls.front().name;
            EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text.toStdString();
            EXPECT_TRUE(d.isVisible()) << "nor closes the dialog";
        }
    });
    // The minimums here and below keep the checks from passing with few or no controls reached.
    EXPECT_GE(places, 60) << "the edits were found";
}

// No dialog of the program has a Cancel button: Escape, wherever the focus is, neither closes
// it nor presses anything.
TEST_F(EveryDialog, EscapeClosesNoDialog) {
    int places = 0;
    forEachDialog([&](QDialog &d) {
        const std::string dialog = d.metaObject()->className();
        for (QWidget *w : d.findChildren<QWidget *>()) {
            // Every visible, enabled control that can take focus is tried, not only the typing
            // places, because QDialog rejects, and so hides itself, on any Escape that no child
            // takes.
            if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(dialog + " " + w->objectName().toStdString());
            ++places;
            w->setFocus();
            press(w, Qt::Key_Escape);
            EXPECT_TRUE(lib.calls.empty()) << lib.calls.front().name;
            EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text.toStdString();
            EXPECT_TRUE(d.isVisible());
        }
    });
    EXPECT_GE(places, 100) << "the controls were found";
}

// Enter on a button that has the focus presses it, as the space bar does.
TEST_F(EveryDialog, EnterOnTheFocusedButtonPressesIt) {
    // Return, Enter and the space bar are each expected to give the same two calls: the reduction
    // with the typed date, then the printer's state.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        TfrmReducaoZ d(nullptr);
        d.show();
        lib.clear();
        d.edtData->setText("14122026");
        d.Button1->setFocus();
        press(d.Button1, key);
        EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_ReducaoZ", "Tolvo_VerificaEstadoImpressora"}))
            << key;
    }
}

// Every control's state, to see that a click changed nothing.
std::map<QString, QString> snapshot(QDialog &d) {
    std::map<QString, QString> out;
    for (QWidget *w : d.findChildren<QWidget *>()) {
        // Unnamed children and Qt's own qt_ helpers are skipped, so the map covers only the
        // designed controls, keyed by their names.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        QString s = QString("enabled=%1 hidden=%2").arg(w->isEnabled()).arg(w->isHidden());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            s += QString(" checked=%1").arg(b->isChecked());
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s += " text=" + e->text();
        // The group's chosen item is recorded so that a click which moved the choice would show in
        // the snapshot.
        if (auto *g = dynamic_cast<dialogs::RadioGroup *>(w))
            s += QString(" item=%1").arg(g->itemIndex());
        out[w->objectName()] = s;
    }
    // The download dialog's radio handlers write to this shared state rather than to a control, so
    // it joins the snapshot to reveal a handler that ran.
    const DownloadMFDState &m = downloadMFDState();
    out["(download)"] = QString::fromStdString(m.TipoDownload + "|" + m.DataCOOInicial + "|" +
                                               m.DataCOOFinal + "|" + m.NumProprietario);
    return out;
}

// A click on an already checked auto-exclusive radio button leaves it checked. Its handler must
// not run then, which the unchanged snapshot and the empty call list confirm.
TEST_F(EveryDialog, ClickOnTheCheckedRadioButtonChangesNothing) {
    const struct {
        const char *name;
        std::function<QDialog *()> make;
        std::function<void(QDialog &)> before; // brings the dialog where the operator is
        std::function<QAbstractButton *(QDialog &)> checked;
        std::function<void(QDialog &)> after; // what the operator does next, and sees
    } cases[] = {
        {"detail tape: Completa after a download by dates", [] { return new TfrmDownloadMFD(nullptr); },
         [](QDialog &q) {
             auto &d = static_cast<TfrmDownloadMFD &>(q);
             d.rdCompleta->click();
             d.editInicial->setText("01/12/26");
             d.editFinal->setText("14/12/26");
             d.Button1->click();
         },
         [](QDialog &q) { return static_cast<TfrmDownloadMFD &>(q).rdCompleta; },
         [this](QDialog &q) {
             static_cast<TfrmDownloadMFD &>(q).Button3->click();
             // The format call must still carry the dates of the download, 01/12/26 to 14/12/26,
             // after Completa has been clicked again.
             EXPECT_EQ(
                 lib.last("Tolvo_FormatoDadosMFD")->summary(),
                 "\"c:\\DownloadMFD.txt\",\"c:\\LeituraMFD.txt\",\"0\",\"0\",\"01/12/26\",\"14/12/26\",null")
                 << "the dates of the download are still there";
         }},
        {
            "detail tape: Por Data after a download with an owner",
            [] { return new TfrmDownloadMFD(nullptr); },
            [](QDialog &q) {
                auto &d = static_cast<TfrmDownloadMFD &>(q);
                d.rdData->click();
                d.editNumProprietario->setText("2");
                d.Button1->click();
            },
            [](QDialog &q) { return static_cast<TfrmDownloadMFD &>(q).rdData; },
            [this](QDialog &q) {
                static_cast<TfrmDownloadMFD &>(q).Button3->click();
                // The owner typed before the download, 2, still reaches the format call together
                // with type 1 after Por Data has been clicked again.
                EXPECT_EQ(lib.last("Tolvo_FormatoDadosMFD")->summary(),
                          "\"c:\\DownloadMFD.txt\",\"c:\\LeituraMFD.txt\",\"0\",\"1\",null,null,\"2\"");
            },
        },
        {"detail tape: Por COO",
         [] { return new TfrmDownloadMFD(nullptr); },
         [](QDialog &q) { static_cast<TfrmDownloadMFD &>(q).rdCOO->click(); },
         [](QDialog &q) { return static_cast<TfrmDownloadMFD &>(q).rdCOO; },
         {}},
        {"RFD: movement date, checked from the start",
         [] { return new TfrmGeraRFD(nullptr); },
         {},
         [](QDialog &q) { return static_cast<TfrmGeraRFD &>(q).rbDtMovimentacao; },
         [](QDialog &q) {
             auto &d = static_cast<TfrmGeraRFD &>(q);
             EXPECT_FALSE(d.edtInicio->isHidden()) << "the pickers still lie over the edits";
         }},
        {"RFD: binary again while by COO", [] { return new TfrmGeraRFD(nullptr); },
         [](QDialog &q) {
             auto &d = static_cast<TfrmGeraRFD &>(q);
             // Item 1, binary, is chosen before COO, so the later click repeats binary while the
             // file choice is locked.
             d.rgTipoGeracao->item(1)->click();
             d.rbCOO->click();
         },
         [](QDialog &q) { return static_cast<TfrmGeraRFD &>(q).rgTipoGeracao->item(1); },
         [](QDialog &q) {
             auto &d = static_cast<TfrmGeraRFD &>(q);
             EXPECT_FALSE(d.rgArquivoGerado->isEnabled()) << "by COO the files stay one, fixed";
         }},
        {"RFD: text, checked from the start",
         [] { return new TfrmGeraRFD(nullptr); },
         [](QDialog &q) { static_cast<TfrmGeraRFD &>(q).rbReducaoZ->click(); },
         [](QDialog &q) { return static_cast<TfrmGeraRFD &>(q).rgTipoGeracao->item(0); },
         {}},
        {"RFD: by reduction",
         [] { return new TfrmGeraRFD(nullptr); },
         [](QDialog &q) { static_cast<TfrmGeraRFD &>(q).rbReducaoZ->click(); },
         [](QDialog &q) { return static_cast<TfrmGeraRFD &>(q).rbReducaoZ; },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The download state is global, so it is reset before each case and after the last one,
        // keeping values from leaking between cases and tests.
        downloadMFDState() = {};
        std::unique_ptr<QDialog> d(c.make());
        d->show();
        if (c.before)
            c.before(*d);
        // The assertion makes sure the button really starts checked; otherwise the click would be
        // a genuine change and the snapshot comparison would prove nothing.
        QAbstractButton *rb = c.checked(*d);
        ASSERT_TRUE(rb->isChecked());
        const auto was = snapshot(*d);
        lib.clear();
        rb->click();
        EXPECT_EQ(snapshot(*d), was);
        EXPECT_TRUE(lib.calls.empty());
        if (c.after)
            c.after(*d);
    }
    downloadMFDState() = {};
}

// The same handlers still run when a button becomes checked, by a click or in code.
TEST_F(EveryDialog, RadioHandlersRunWhenTheButtonBecomesChecked) {
    // The handlers follow the button becoming checked, not the click. setChecked on rdCOO in code
    // sets the type to 2 and enables the owner's edit, just as the click on rdData set 1 and
    // disabled it.
    downloadMFDState() = {};
    TfrmDownloadMFD d(nullptr);
    d.rdData->click();
    EXPECT_EQ(downloadMFDState().TipoDownload, "1");
    EXPECT_FALSE(d.editNumProprietario->isEnabled());
    d.rdCOO->setChecked(true);
    EXPECT_EQ(downloadMFDState().TipoDownload, "2");
    EXPECT_TRUE(d.editNumProprietario->isEnabled());
    downloadMFDState() = {};
}

} // namespace
