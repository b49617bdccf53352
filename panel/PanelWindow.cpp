/*
 * The main window stacks the face, the faults box, the paper roll view and a save button. The
 * status bar shows the memory's path. A failed signal from the watch replaces it with a failure
 * message, and a later faceChanged with no error puts the path back. Saving copies the selected
 * document's rows from the watch's RollModel and writes them with saveReceipt.
 */
#include "panel/PanelWindow.h"

#include "panel/Face.h"
#include "panel/FaultsBox.h"
#include "panel/PrinterWatch.h"
#include "panel/Receipt.h"
#include "panel/RollModel.h"
#include "panel/RollView.h"

#include <QFileDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace panel {
namespace {

// This prefix is used both to write the failure message and to recognise it later.
constexpr char kFailure[] = "Falha ao ler a memória: ";

} // namespace

PanelWindow::PanelWindow(PrinterWatch &watch, const QString &memoryPath, QWidget *parent)
    : QMainWindow(parent), watch_(watch) {
    setWindowTitle("Tolvo - painel da impressora virtual");
    auto *central = new QWidget(this);
    auto *box = new QVBoxLayout(central);
    face = new FaceWidget(watch, central);
    rolo = new RollView(central);
    rolo->setRoll(&watch.roll());
    btnSalvarPNG = new QPushButton("Salvar documento como PNG...", central);
    btnSalvarPNG->setObjectName("btnSalvarPNG");
    btnSalvarPNG->setToolTip("Clique numa linha do rolo para escolher o documento");
    connect(btnSalvarPNG, &QPushButton::clicked, this, &PanelWindow::btnSalvarPNGClick);
    box->addWidget(face);
    box->addWidget(new FaultsBox(watch, central));
    // Stretch 1 gives the roll all the extra height.
    box->addWidget(rolo, 1);
    box->addWidget(btnSalvarPNG);
    setCentralWidget(central);
    statusBar()->showMessage("Memória: " + memoryPath);
    connect(&watch, &PrinterWatch::failed, this,
            [this](const QString &why) { statusBar()->showMessage(QString::fromUtf8(kFailure) + why); });
    // Sound again: the failure gives way to the memory's name.
    connect(&watch, &PrinterWatch::faceChanged, this, [this, memoryPath] {
        // The path is restored only over a failure message, so other notes, such as a saved
        // document, stay.
        if (watch_.error().isEmpty() && statusBar()->currentMessage().startsWith(QString::fromUtf8(kFailure)))
            statusBar()->showMessage("Memória: " + memoryPath);
    });
}

bool PanelWindow::saveSelected(const QString &path) {
    // first < 0 means no document is selected.
    const auto [first, last] = rolo->selectedDocument();
    if (first < 0) {
        statusBar()->showMessage("Nenhum documento selecionado: clique numa linha do rolo.");
        return false;
    }
    std::vector<memory::TapeLine> lines;
    // Rows for which line() returns null are skipped.
    for (int r = first; r <= last; ++r)
        if (const memory::TapeLine *l = watch_.roll().line(r))
            lines.push_back(*l);
    if (!saveReceipt(lines, path)) {
        statusBar()->showMessage("Não foi possível gravar " + path);
        return false;
    }
    statusBar()->showMessage("Documento gravado em " + path);
    return true;
}

void PanelWindow::btnSalvarPNGClick() {
    const int first = rolo->selectedDocument().first;
    if (first < 0) {
        // With an empty path this only shows the "nothing selected" note.
        saveSelected({});
        return;
    }
    // The first row's COO names the default file; COO 123 gives documento-000123.png.
    const int coo = watch_.roll().index(first).data(RollModel::CooRole).toInt();
    QFileDialog box(this, "Salvar documento como PNG", QString(), "Imagens PNG (*.png)");
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setDefaultSuffix("png");
    box.selectFile(QString("documento-%1.png").arg(coo, 6, 10, QChar('0')));
    // Qt's own texts are English without its translations installed.
    box.setLabelText(QFileDialog::LookIn, "Pasta:");
    box.setLabelText(QFileDialog::FileName, "Nome do arquivo:");
    box.setLabelText(QFileDialog::FileType, "Tipo:");
    box.setLabelText(QFileDialog::Accept, "Salvar");
    box.setLabelText(QFileDialog::Reject, "Cancelar");
    // A cancelled dialog writes nothing.
    if (box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty())
        saveSelected(box.selectedFiles().front());
}

} // namespace panel
