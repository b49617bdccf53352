#pragma once
// The RFD dialog against the fake library, shown, with a quick poll of the date worker: what
// its tests share.
#include "dialogs/RadioGroup.h"
#include "dialogs/files/UGeraRFD.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace rfdtest {

inline const char *const kStart = "-> Iniciando geração dos arquivos RFD!";
inline const char *const kEnd = "-> Geração dos arquivos RFD finalizada!";
inline const char *const kOk = "  <- Operação executada com Sucesso!";
inline const char *const kFail = "  <- Falha na execução da operação!";

class GeraRFD : public dialogtest::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->dataPollMs = 5;
        d->show();
    }
    void TearDown() override {
        d.reset();
        CommandTest::TearDown();
    }

    QStringList log() const {
        QStringList lines;
        for (int i = 0; i < d->lbxLog->count(); ++i)
            lines << d->lbxLog->item(i)->text();
        return lines;
    }
    static QStringList lines(std::initializer_list<const char *> utf8) {
        QStringList out;
        for (const char *s : utf8)
            out << QString::fromUtf8(s);
        return out;
    }
    // The arguments of every call of function, in order.
    std::vector<std::string> argsOf(const std::string &function) const {
        std::vector<std::string> out;
        for (const auto &c : lib.calls)
            if (c.name == function)
                out.push_back(c.summary());
        return out;
    }
    void byReduction(const char *first, const char *last) {
        d->rbReducaoZ->click();
        d->edtInicio->setText(first);
        d->edtFim->setText(last);
    }
    void binary() { d->rgTipoGeracao->item(1)->click(); }
    void expectIdle() {
        EXPECT_TRUE(d->isEnabled());
        EXPECT_TRUE(d->btIniciar->isEnabled());
        EXPECT_TRUE(d->btExplorar->isEnabled());
        EXPECT_TRUE(d->lblEmAndamento->isHidden());
        EXPECT_FALSE(d->timerEmAndamento->isActive());
        EXPECT_FALSE(d->running());
    }
    // The folder the runs write to: the current directory, as no "PathRFD" is set.
    std::string folder() const { return dir.path() + "\\"; }

    std::unique_ptr<TfrmGeraRFD> d;
};

} // namespace rfdtest
