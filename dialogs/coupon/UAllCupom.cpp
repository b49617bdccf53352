/*
 * Holds the one-press coupon dialog: an item count, a start button and a log memo. The constructor
 * either lays out the controls at once or leaves that to build(), which BuiltWhenShown calls on
 * the first showing. Start passes the count and the clock member to runCompleteCoupon, whose lines
 * are appended to the memo. Unlike the other dialogs it sets a fixed starting size and does not
 * centre itself.
 */
#include "dialogs/coupon/UAllCupom.h"

#include "dialogs/DialogKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// Changes a copy of the font, so only this widget turns bold.
void bold(QWidget *w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

// With Build::WhenShown nothing is created here; the control pointers stay unset until build()
// runs.
TfrmAllCupom::TfrmAllCupom(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmAllCupom::build() {
    setObjectName("frmAllCupom");
    setWindowTitle(tr8("Emissão Completa de Cupom Fiscal"));
    edtNumItem = edit(this, "edtNumItem", "1");
    QFont larger = edtNumItem->font();
    // The count field's font is 1.4 times the default: 10 pt becomes 14 pt.
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    edtNumItem->setFont(larger);
    edtNumItem->setMaximumWidth(90);
    Label1 = label(this, "Label1", "Quantidade de Itens(Venda): ", edtNumItem);
    bold(Label1);
    btnIniciar = button(this, "btnIniciar", "Iniciar");
    bold(btnIniciar);
    QPalette navy = btnIniciar->palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    btnIniciar->setPalette(navy);
    btnSair = button(this, "btnSair", "Sair");
    bold(btnSair);
    // No length limit: a long run can add any number of lines.
    mmLogOperacoes = memo(this, "mmLogOperacoes", "");
    mmLogOperacoes->setFont(QFont("Arial"));
    QPalette grey = mmLogOperacoes->palette();
    grey.setColor(QPalette::Text, QColor(128, 128, 128)); // the usual mid grey, readable on white
    mmLogOperacoes->setPalette(grey);

    auto *count = new QHBoxLayout;
    count->addWidget(Label1);
    count->addWidget(edtNumItem);
    count->addStretch(1);
    count->addWidget(btnIniciar);
    auto *top = new QVBoxLayout(this);
    top->addLayout(count);
    top->addWidget(mmLogOperacoes, 1);
    top->addLayout(buttonRow({btnSair}));
    // Sets the starting size; the memo takes any extra height through its stretch of 1.
    resize(460, 340);

    connect(btnIniciar, &QPushButton::clicked, this, &TfrmAllCupom::btnIniciarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAllCupom::btnSairClick);
}

void TfrmAllCupom::btnIniciarClick() {
    // Each press appends to the same log, so the lines of earlier runs stay above the new ones.
    runCompleteCoupon(edtNumItem->text(), clock,
                      [this](const QString &line) { mmLogOperacoes->appendPlainText(line); });
}

void TfrmAllCupom::btnSairClick() {
    close();
}
