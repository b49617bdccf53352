/*
 * Builds the Sintegra report dialog and sends one month's request to the library. The chosen month
 * and year, a mask of the three selectable record types and a fixed set of company fields go to
 * the report call, which is told to write Sintegra.txt. The year is a spin box whose own line edit
 * is exposed as edtAno, and FormCreate starts the period at the current month. The other three
 * record types are shown but locked. The view button opens the file under the path read by
 * readSintegraPath through the shell helper.
 */
#include "dialogs/files/URelatoriosSintegra.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/Shell.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoApi.h"
#include "gateway/TolvoIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace dialogs;

namespace sintegra {

int mask(bool tipo60D, bool tipo60I, bool tipo60R) {
    // Each type is its own bit, so every combination gives a distinct sum. For example, 60D and
    // 60R give 4 + 16 = 20, and no type gives 0.
    return (tipo60D ? 4 : 0) + (tipo60I ? 8 : 0) + (tipo60R ? 16 : 0);
}

QString monthText(int itemIndex) {
    // For example, index 11, the twelfth month, gives "12".
    return QString::number(itemIndex + 1);
}

QString yearText(int position) {
    // The int16_t cast leaves the spin box's 2000..3000 range unchanged; for example, 2024 gives
    // "2024".
    return QString::number(int16_t(position));
}

} // namespace sintegra

namespace {

// A year field with its arrows; the edit part is reachable by name like the up-down's
// associated edit.
class UpDown : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // lineEdit() is protected in QAbstractSpinBox, so this subclass makes it reachable.
    QLineEdit *edit() const { return lineEdit(); }
};

QCheckBox *check(QWidget *parent, const char *name, const char *caption) {
    auto *c = new QCheckBox(tr8(caption), parent);
    c->setObjectName(name);
    return c;
}

// Shown greyed and out of reach: these types are not chosen here.
QCheckBox *unused(QWidget *parent, const char *name, const char *caption) {
    QCheckBox *c = check(parent, name, caption);
    // Tristate with PartiallyChecked, plus disabled, shows the box greyed and half-set so it
    // cannot pass for a chosen type.
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    c->setEnabled(false);
    return c;
}

// The sample taxpayer the records carry, always the same.
const char *const kCompany[] = {"LMN",     "Rua Principal", "0",        "sala 210", "Centro",
                                "Vilamar", "01001000",      "30405060", "30405060", "Fulano"};

} // namespace

TfrmRelatoriosSintegra::TfrmRelatoriosSintegra(QWidget *owner) : QDialog(owner) {
    setObjectName("frmRelatoriosSintegra");
    setWindowTitle(tr8("Relatórios Sintegra"));
    btnGerar = button(this, "btnGerar", "Gerar");
    btnVisualizarArq = button(this, "btnVisualizarArq", "Visualizar arquivo");
    btnSair = button(this, "btnSair", "Sair");
    grpPeriodo = new QGroupBox(tr8("Período da geração"), this);
    grpPeriodo->setObjectName("grpPeriodo");
    cmbMes = new QComboBox(grpPeriodo);
    cmbMes->setObjectName("cmbMes");
    for (const char *m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                          "Setembro", "Outubro", "Novembro", "Dezembro"})
        cmbMes->addItem(tr8(m));
    Label1 = label(grpPeriodo, "Label1", "Mês", cmbMes);
    auto *year = new UpDown(grpPeriodo);
    updContador = year;
    updContador->setObjectName("updContador");
    // The range bounds the value that yearText converts. The starting 2000 is replaced by the
    // current year in FormCreate.
    updContador->setRange(2000, 3000);
    updContador->setValue(2000);
    // Without a group separator the year reads as plain digits even in a locale that groups
    // thousands.
    updContador->setGroupSeparatorShown(false);
    // edtAno is the spin box's own edit, not a separate widget, so text typed there is the spin
    // box's value.
    edtAno = year->edit();
    edtAno->setObjectName("edtAno");
    lblAno = label(grpPeriodo, "lblAno", "Ano", updContador);
    GroupBox1 = new QGroupBox(tr8("Tipos de Registros"), this);
    GroupBox1->setObjectName("GroupBox1");
    chkTipo60I = check(GroupBox1, "chkTipo60I", "Tipo 60I");
    chkTipo60R = check(GroupBox1, "chkTipo60R", "Tipo 60R");
    chkTipo60D = check(GroupBox1, "chkTipo60D", "Tipo 60D");
    chkTipo60A = unused(GroupBox1, "chkTipo60A", "Tipo 60A");
    chkTipo60M = unused(GroupBox1, "chkTipo60M", "Tipo 60M");
    chkTipo75 = unused(GroupBox1, "chkTipo75", "Tipo 75");

    auto *period = new QGridLayout(grpPeriodo);
    period->addWidget(Label1, 0, 0);
    period->addWidget(lblAno, 0, 1);
    period->addWidget(cmbMes, 1, 0);
    period->addWidget(updContador, 1, 1);
    auto *types = new QGridLayout(GroupBox1);
    types->addWidget(chkTipo60A, 0, 0);
    types->addWidget(chkTipo60M, 0, 1);
    types->addWidget(chkTipo75, 0, 2);
    types->addWidget(chkTipo60D, 1, 0);
    types->addWidget(chkTipo60I, 1, 1);
    types->addWidget(chkTipo60R, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnGerar);
    buttons->addWidget(btnVisualizarArq);
    buttons->addStretch(1);
    buttons->addWidget(btnSair);
    auto *top = new QVBoxLayout(this);
    top->addWidget(grpPeriodo);
    top->addWidget(GroupBox1);
    top->addLayout(buttons);

    connect(btnGerar, &QPushButton::clicked, this, &TfrmRelatoriosSintegra::btnGerarClick);
    connect(btnVisualizarArq, &QPushButton::clicked, this, &TfrmRelatoriosSintegra::btnVisualizarArqClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmRelatoriosSintegra::btnSairClick);

    // FormCreate needs updContador and cmbMes to exist, so it runs after they are built.
    FormCreate();
}

void TfrmRelatoriosSintegra::FormCreate() {
    const QDate today = QDate::currentDate();
    updContador->setValue(today.year());
    // The combo index is zero-based: month 3 of the year selects index 2.
    cmbMes->setCurrentIndex(today.month() - 1);
}

void TfrmRelatoriosSintegra::btnGerarClick() {
    // Only the three open boxes feed the mask; the locked ones are never read.
    const int kind =
        sintegra::mask(chkTipo60D->isChecked(), chkTipo60I->isChecked(), chkTipo60R->isChecked());
    // Kept in named strings so their c_str pointers stay valid for the whole call.
    const std::string year = forms::toAnsi(sintegra::yearText(updContador->value()));
    const std::string month = forms::toAnsi(sintegra::monthText(cmbMes->currentIndex()));
    const int32_t result = gateway::api().Tolvo_RelatorioSintegraMFD(
        kind, "Sintegra.txt", month.c_str(), year.c_str(), kCompany[0], kCompany[1], kCompany[2], kCompany[3],
        kCompany[4], kCompany[5], kCompany[6], kCompany[7], kCompany[8], kCompany[9]);
    // The success box shows only when ShowLibraryError returns true for the result.
    if (gateway::ShowLibraryError(result))
        forms::messageBox(tr8("Relatório Sintegra"), tr8("Arquivo gerado com sucesso"));
}

void TfrmRelatoriosSintegra::btnVisualizarArqClick() {
    // The fixed file name is added after a backslash to the path readSintegraPath gives.
    const QString file = forms::fromAnsi(gateway::readSintegraPath()) + "\\Sintegra.txt";
    if (!forms::shell().open(file))
        forms::messageBox("Error", tr8("Não foi possível abrir o arquivo"), forms::BoxIcon::Warning,
                          forms::shellPath(file));
}

void TfrmRelatoriosSintegra::btnSairClick() {
    close();
}
