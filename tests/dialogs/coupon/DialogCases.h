#pragma once
// Table-driven checks shared by the dialog tests: a dialog's controls as designed, and a
// command button's library call, its success box, and what a failure leaves behind.
#include "dialogs/RadioGroup.h"
#include "tests/support/DialogFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <functional>
#include <map>
#include <memory>

namespace dialogtest {

using Factory = std::function<std::unique_ptr<QDialog>()>;

template <class D> Factory make(std::function<void(D &)> fill = {}) {
    return [fill] {
        auto d = std::make_unique<D>(nullptr);
        if (fill)
            fill(*d);
        return std::unique_ptr<QDialog>(std::move(d));
    };
}

// What the operator sees of a control: a property by name, or "items" (a radio group's
// captions and chosen index, "A|B@0") or "hidden" (explicitly hidden).
inline QString look(QWidget *w, const char *what) {
    const QString p = what;
    if (p == "items") {
        auto *rg = static_cast<dialogs::RadioGroup *>(w);
        QStringList items;
        for (int i = 0; i < rg->count(); ++i)
            items << rg->item(i)->text();
        return items.join('|') + "@" + QString::number(rg->itemIndex());
    }
    if (p == "hidden")
        return w->isHidden() ? "true" : "false";
    return w->property(what).toString();
}

struct ControlCase {
    const char *control; // object name; "" for the dialog itself
    const char *what;
    const char *expected; // UTF-8
};

inline void expectControls(QDialog &d, std::initializer_list<ControlCase> cases) {
    for (const auto &c : cases) {
        QWidget *w = *c.control ? d.findChild<QWidget *>(c.control) : &d;
        ASSERT_NE(w, nullptr) << c.control;
        EXPECT_EQ(look(w, c.what), QString::fromUtf8(c.expected)) << c.control << "." << c.what;
    }
}

// How many characters the operator gets into a memo, when typing on after its designed
// text (-1 when it takes all that was typed).
inline int memoCapacity(QPlainTextEdit *m) {
    const int typed = 1000;
    const int before = int(m->toPlainText().size());
    QTextCursor c = m->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(QString(typed, 'x'));
    const int after = int(m->toPlainText().size());
    return after == before + typed ? -1 : after;
}

// Every input's state, to compare before and after a command.
inline std::map<QString, QString> inputs(QDialog &d) {
    std::map<QString, QString> out;
    for (auto *e : d.findChildren<QLineEdit *>())
        out[e->objectName()] = e->text();
    for (auto *m : d.findChildren<QPlainTextEdit *>())
        out[m->objectName()] = m->toPlainText();
    int i = 0;
    for (auto *b : d.findChildren<QAbstractButton *>())
        if (b->isCheckable())
            out[b->objectName() + "#" + QString::number(i++)] = b->isChecked() ? "1" : "0";
    return out;
}

struct CommandCase {
    const char *name;
    Factory make;
    const char *button;   // the command's button
    const char *function; // the library function it reaches
    std::string args;     // the arguments, as fake::Call::summary() writes them
    bool confirms;        // MsgSucesso follows success
};

class CommandTest : public testsupport::DialogFixture {
protected:
    void clickIn(QDialog &d, const char *button) {
        auto *b = d.findChild<QAbstractButton *>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    // Success: one call with these arguments, the status query, the success box if any, and
    // the dialog still open. Failure: the error box only, inputs unchanged, still open.
    void run(const CommandCase &c) {
        SCOPED_TRACE(c.name);
        {
            auto d = c.make();
            d->show();
            lib.clear();
            boxes.clear();
            statusPanel.clear();
            clickIn(*d, c.button);
            EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
            if (const fake::Call *call = lib.last(c.function)) {
                EXPECT_EQ(call->summary(), c.args);
            }
            if (c.confirms) {
                ASSERT_EQ(boxes.boxes.size(), 1u);
                EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
                EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Operação executada com Sucesso!"));
                EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
            } else {
                EXPECT_TRUE(boxes.boxes.empty());
            }
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
        }
        {
            auto d = c.make();
            d->show();
            const auto before = inputs(*d);
            lib.clear();
            boxes.clear();
            lib.setResult(c.function, -2);
            lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 1); // the refusal's status bytes
            statusPanel.clear();
            clickIn(*d, c.button);
            lib.setResult(c.function, 1);
            lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 0);
            EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 1 ST2: 0") << "refreshed after the error too";
            EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
            EXPECT_EQ(boxes.texts(),
                      std::vector<QString>{QString::fromUtf8("Erro Nº -2 - Parâmetro inválido")});
            EXPECT_EQ(inputs(*d), before);
            EXPECT_TRUE(d->isVisible());
        }
    }

    // The exit button closes the dialog and sends nothing.
    void exits(const Factory &factory) {
        auto d = factory();
        d->show();
        lib.clear();
        boxes.clear();
        clickIn(*d, "btnSair");
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(lib.calls.empty());
        EXPECT_TRUE(boxes.boxes.empty());
    }
};

} // namespace dialogtest
