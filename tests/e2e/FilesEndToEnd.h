#pragma once
// The fiscal files end to end: two days of movement through the console's dialogs, then the
// files' dialogs run as the operator runs them against the real printer. Every file must be
// where the console looks for it and read back cleanly by the layout checker.
#include "base/DrivePath.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/UReducaoZ.h"
#include "tests/e2e/PrinterTest.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>
#include <set>

namespace e2efiles {

namespace fs = std::filesystem;

// The folder "PathRFD" names, as an operator writes it, and where it lies here.
const char *const kPathRfd = "c:\\RFD";
const std::string kRfdDir = "RFD/";

inline char symbol(int v) {
    return char(v < 10 ? '0' + v : 'A' + v - 10);
}

inline QString utf8(const char *s) {
    return QString::fromUtf8(s);
}

class FilesEndToEnd : public e2e::PrinterTest {
protected:
    QDate firstDay; // the 10th of this month, so the movement days stay in one month
    int day = 0;    // days the clock has moved on since firstDay

    void SetUp() override {
        PrinterTest::SetUp();
        const QDate today = QDate::currentDate();
        firstDay = QDate(today.year(), today.month(), 10);
        settings();
    }
    void TearDown() override {
        downloadMFDState() = {};
        PrinterTest::TearDown();
    }

    // Tolvo.ini: the RFD folder, the memory and the clock on firstDay + day; extra lines join
    // the emulator's section. The printer reads it again at its next command.
    void settings(const std::string &extra = "") {
        const qint64 shift = QDate::currentDate().daysTo(firstDay.addDays(day)) * 86400;
        dir.write("Tolvo.ini", std::string("[Sistema]\nPathRFD=") + kPathRfd +
                                   "\n[Emulador]\nMemoria=" + dir.path() +
                                   "/ecf.sqlite\nAjusteRelogio=" + std::to_string(shift) + "\n" + extra);
    }

    // A coupon of one item at 1,00 a unit, paid in cash.
    void sell(const char *description, const char *quantity) {
        TfrmAbreCupom open(nullptr);
        open.btnOK->click();
        TfrmVendeItem item(nullptr);
        item.edtDescricao->setText(description);
        item.edtQuantidade->setText(quantity);
        item.btnVenderItem->click();
        TfrmPagamento pay(nullptr);
        pay.show();
        pay.edtCodMeio->setText("Dinheiro");
        pay.edtValor->setText(QString(quantity) + ",00");
        pay.btnConectar->click();
        TfrmEncerrarDoc close(nullptr);
        close.btnConectar->click();
    }
    void reduction() {
        TfrmReducaoZ z(nullptr);
        z.Button1->click();
    }
    void nextDay() {
        ++day;
        settings();
    }
    // Day one: coupons of 3,00 and 2,00, then a Z. Day two: a coupon of 4,00, then a Z. The
    // clock is left on the third day.
    void twoDays() {
        sell("Caneta Azul", "3");
        sell("Caderno", "2");
        reduction();
        nextDay();
        sell("Lapis", "4");
        reduction();
        nextDay();
        const auto texts = boxes.texts();
        ASSERT_FALSE(texts.empty());
        for (const QString &t : texts)
            ASSERT_EQ(t, success()) << "the movement itself went through";
        boxes.clear();
    }

    // The boxes that report something wrong: neither a success nor the question about a
    // missing folder (answered Yes).
    std::vector<QString> errorBoxes() const {
        std::vector<QString> out;
        for (const forms::Box &b : boxes.boxes)
            if (b.text != success() && b.buttons != forms::BoxButtons::YesNo)
                out.push_back(b.text);
        return out;
    }
    int folderQuestions() const {
        return int(std::count_if(boxes.boxes.begin(), boxes.boxes.end(),
                                 [](const forms::Box &b) { return b.buttons == forms::BoxButtons::YesNo; }));
    }

    std::unique_ptr<TfrmGeraRFD> rfdDialog() {
        auto d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->dataPollMs = 5;
        d->show();
        d->dtpInicio->setDate(firstDay);
        d->dtpFim->setDate(firstDay.addDays(1));
        return d;
    }
    static QStringList log(const TfrmGeraRFD &d) {
        QStringList lines;
        for (int i = 0; i < d.lbxLog->count(); ++i)
            lines << d.lbxLog->item(i)->text();
        return lines;
    }
    static void run(TfrmGeraRFD &d) {
        d.lbxLog->clear();
        d.btIniciar->click();
        EXPECT_FALSE(d.running());
        EXPECT_TRUE(d.isEnabled());
        EXPECT_EQ(d.Progresso->value(), d.Progresso->maximum()) << "the bar ends full";
    }

    // The name the printer gives a movement day's file (maker code, serial's end, day, month
    // and year as single symbols), and the one the console gives a day of the binary way.
    std::string catName(const QDate &d) {
        return kRfdDir + "TLV" + serial().substr(serial().size() - 5) + "." + symbol(d.day()) +
               symbol(d.month()) + symbol(d.year() % 100);
    }
    std::string dayName(const QDate &d) {
        return kRfdDir + serial() + "." + symbol(d.day()) + symbol(d.month()) + char('0' + d.year() % 10);
    }

    // The file follows the layout, signed by the printer's key beside it.
    checker::Result checkedRfd(const std::string &path, bool catNamed) {
        EXPECT_TRUE(fs::exists(path)) << path;
        checker::Result r = checker::checkRfd(path, kRfdDir + serial() + "_EAD.pem", catNamed);
        for (const auto &e : r.errors)
            ADD_FAILURE() << path << ": " << e;
        return r;
    }
    static std::vector<int64_t> numbers(const checker::Result &r, const char *type, const char *field) {
        std::vector<int64_t> out;
        for (const auto *rec : r.of(type))
            out.push_back(rec->num(field));
        return out;
    }
};

} // namespace e2efiles
