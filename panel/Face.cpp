/*
 * Builds the printer's face and repaints it from the watch. The constructor lays out six lamps, a
 * drawer button, labels for the day, the open document and the counters, and one checkable button
 * per fault switch. refresh reads PrinterWatch::face() and runs at construction and on every
 * faceChanged or failed signal. Clicks go the other way: they write switches through
 * PrinterWatch::setSwitch, which rereads the memory and emits faceChanged, so the buttons end up
 * showing what the memory holds.
 */
#include "panel/Face.h"

#include "emulator/memory/Settings.h"
#include "panel/PrinterWatch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace panel {
namespace {

// kDark is the dot colour of any unlit lamp; the other three are the lit colours given to the
// lamps.
const QColor kGreen(0x2e, 0xb8, 0x2e), kAmber(0xf0, 0xa0, 0x00), kRed(0xe0, 0x30, 0x30),
    kDark(0xc0, 0xc0, 0xc0);

// Returns "nenhum aberto" for Doc::None, otherwise the document's name followed by " aberto".
QString openDocument(ecf::Doc d) {
    return d == ecf::Doc::None ? QString("nenhum aberto")
                               : QString::fromUtf8(ecf::documentName(d).c_str()) + " aberto";
}

} // namespace

Lamp::Lamp(const QString &caption, const QColor &colour, QWidget *parent)
    : QLabel(parent), caption_(caption), colour_(colour) {
    // The first call always draws, because setLit's early return also needs text that is already
    // set.
    setLit(false);
}

void Lamp::setLit(bool lit) {
    // Skips the redraw when the state is unchanged and the label already has its text.
    if (lit == lit_ && !text().isEmpty())
        return;
    lit_ = lit;
    // The caption is HTML-escaped so that characters such as & or < in it show as written.
    setText(QString("<span style=\"color:%1; font-size:large\">&#9679;</span> %2")
                .arg((lit ? colour_ : kDark).name(), caption_.toHtmlEscaped()));
    setToolTip(caption_ + (lit ? ": acesa" : ": apagada"));
}

FaceWidget::FaceWidget(PrinterWatch &watch, QWidget *parent) : QWidget(parent), watch_(watch) {
    auto *lights = new QGroupBox("Impressora", this);
    auto *grid = new QGridLayout(lights);
    lampEmLinha = new Lamp("Em linha", kGreen, lights);
    lampPoucoPapel = new Lamp("Pouco papel", kAmber, lights);
    lampFimPapel = new Lamp("Fim de papel", kRed, lights);
    lampTampaAberta = new Lamp("Tampa aberta", kRed, lights);
    lampIntervencao = new Lamp("Intervenção técnica", kAmber, lights);
    lampGaveta = new Lamp("Gaveta aberta", kAmber, lights);
    lampEmLinha->setObjectName("lampEmLinha");
    lampPoucoPapel->setObjectName("lampPoucoPapel");
    lampFimPapel->setObjectName("lampFimPapel");
    lampTampaAberta->setObjectName("lampTampaAberta");
    lampIntervencao->setObjectName("lampIntervencao");
    lampGaveta->setObjectName("lampGaveta");
    Lamp *const order[] = {lampEmLinha,     lampPoucoPapel,  lampFimPapel,
                           lampTampaAberta, lampIntervencao, lampGaveta};
    // Lamp i goes to row i/2 and column i%2, giving three rows of two; for example, i=3
    // (lampTampaAberta) lands in row 1, column 1.
    for (int i = 0; i < 6; ++i)
        grid->addWidget(order[i], i / 2, i % 2);
    // Its text and enabled state are set only in refresh.
    btnGaveta = new QPushButton(lights);
    btnGaveta->setObjectName("btnGaveta");
    connect(btnGaveta, &QPushButton::clicked, this, &FaceWidget::btnGavetaClick);
    grid->addWidget(btnGaveta, 3, 0, 1, 2);
    lblDia = new QLabel(lights);
    lblDocumento = new QLabel(lights);
    lblCOO = new QLabel(lights);
    lblCRZ = new QLabel(lights);
    lblGT = new QLabel(lights);
    lblDia->setObjectName("lblDia");
    lblDocumento->setObjectName("lblDocumento");
    lblCOO->setObjectName("lblCOO");
    lblCRZ->setObjectName("lblCRZ");
    lblGT->setObjectName("lblGT");
    grid->addWidget(lblDia, 4, 0, 1, 2);
    grid->addWidget(lblDocumento, 5, 0, 1, 2);
    grid->addWidget(lblCOO, 6, 0);
    grid->addWidget(lblCRZ, 6, 1);
    grid->addWidget(lblGT, 7, 0, 1, 2);

    auto *faults = new QGroupBox("Chaves de falha", this);
    faults->setStyleSheet("QPushButton:checked { background: #f0a000; color: black; font-weight: bold; }");
    auto *fgrid = new QGridLayout(faults);
    // One button per kFaultSwitches entry, appended in order, so chaves[i] belongs to
    // kFaultSwitches[i], which refresh relies on.
    for (const auto &d : memory::kFaultSwitches) {
        auto *b = new QPushButton(QString::fromUtf8(d.caption), faults);
        b->setObjectName(QString("chave") + d.name);
        b->setCheckable(true);
        // clicked, not toggled: showing the memory's state must not write it back
        connect(b, &QPushButton::clicked, this, [this, key = d.name](bool on) { watch_.setSwitch(key, on); });
        // The position comes from the count placed so far: the third switch (size 2) goes to row
        // 1, column 0.
        fgrid->addWidget(b, int(chaves.size()) / 2, int(chaves.size()) % 2);
        chaves.push_back(b);
    }

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(lights);
    box->addWidget(faults);
    connect(&watch_, &PrinterWatch::faceChanged, this, &FaceWidget::refresh);
    // Repainting on failure turns the "Em linha" lamp off, because refresh checks watch_.error().
    connect(&watch_, &PrinterWatch::failed, this, &FaceWidget::refresh); // off line while unreadable
    refresh();
}

void FaceWidget::refresh() {
    const Face &f = watch_.face();
    const auto &on = f.effective;
    // Lit only when the effective switches don't say off and the last read succeeded.
    lampEmLinha->setLit(!on.off && watch_.error().isEmpty());
    lampPoucoPapel->setLit(on.paperLow);
    lampFimPapel->setLit(on.paperEnd);
    lampTampaAberta->setLit(on.coverOpen);
    lampIntervencao->setLit(on.intervention);
    lampGaveta->setLit(f.drawerOpen);
    // Enabled only while the drawer is open, since its only action is to close it.
    btnGaveta->setEnabled(f.drawerOpen);
    btnGaveta->setText(f.drawerOpen ? "Fechar a gaveta" : "Gaveta fechada");

    const auto &s = f.state;
    const QString movement = QString::fromStdString(ecf::dmy(s.movementDate));
    lblDia->setText(f.day == Day::Closed ? QString("Dia: fechado")
                    : f.day == Day::Open
                        ? QString("Dia: aberto (movimento de %1)").arg(movement)
                        : QString("Dia: Redução Z pendente (movimento de %1)").arg(movement));
    lblDocumento->setText("Documento: " + openDocument(s.doc.kind));
    // Zero-padded to six digits, so COO 42 shows as "000042"; CRZ is padded to four.
    lblCOO->setText(QString("COO: %1").arg(s.c.coo, 6, 10, QChar('0')));
    lblCRZ->setText(QString("CRZ: %1").arg(s.c.crz, 4, 10, QChar('0')));
    lblGT->setText("Grande total: R$ " + QString::fromStdString(ecf::money(s.gt)));

    for (size_t i = 0; i < chaves.size(); ++i) {
        // Blocks the button's signals while setChecked shows the memory's state.
        const QSignalBlocker quiet(chaves[i]);
        chaves[i]->setChecked(f.stored.*memory::kFaultSwitches[i].field);
        // Forced means the memory's switch is off but the effective one is on, i.e. the ini turned
        // it on; the tooltip says so.
        const bool forced =
            !(f.stored.*memory::kFaultSwitches[i].field) && on.*memory::kFaultSwitches[i].field;
        chaves[i]->setToolTip(forced ? "Ligada pelo Tolvo.ini" : QString());
    }
}

void FaceWidget::btnGavetaClick() {
    // Writes the drawer switch off; setSwitch then rereads and emits faceChanged, so refresh
    // disables this button.
    watch_.setSwitch(memory::kDrawer, false);
}

} // namespace panel
