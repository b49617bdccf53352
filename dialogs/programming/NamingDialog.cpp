/*
 * Base for the naming dialogs. It keeps the object name and caption so build() can use them now or
 * later, lays out the index and name fields with OK and exit buttons, and leaves the OK action to
 * each subclass through the pure virtual btnOKClick.
 */
#include "dialogs/programming/NamingDialog.h"

#include "dialogs/DialogKit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

NamingDialog::NamingDialog(QWidget *owner, const char *name, const char *caption, Build when)
    : QDialog(owner), name_(name), caption_(caption) {
    if (when == Build::Now)
        build();
}

void NamingDialog::build() {
    setObjectName(name_);
    setWindowTitle(tr8(caption_));
    edtIndice = edit(this, "edtIndice");
    edtNome = edit(this, "edtNome");
    Label1 = label(this, "Label1", "Índice:", edtIndice);
    Label2 = label(this, "Label2", "Nome:", edtNome);
    btnOK = button(this, "btnOK", "&Ok");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(Label1, edtIndice);
    form->addRow(Label2, edtNome);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(320);

    // Taking the address of the pure virtual slot is resolved at click time, so a click reaches
    // the subclass override even though the connect runs in the base constructor.
    connect(btnOK, &QPushButton::clicked, this, &NamingDialog::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &NamingDialog::btnSairClick);
}

void NamingDialog::btnSairClick() {
    close();
}

} // namespace dialogs
