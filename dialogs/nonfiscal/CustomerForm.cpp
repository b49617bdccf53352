/*
 * Builds the customer form (tax number, name, address, OK and exit) inside a dialog the caller
 * passes in. Each created control is written back through the reference members of
 * CustomerControls, so the calling dialog's own pointer fields are set once this returns. The
 * caller connects the buttons afterwards.
 */
#include "dialogs/nonfiscal/CustomerForm.h"

#include "dialogs/DialogKit.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

// Each reference in c is overwritten here. The dialog must not have a layout yet, because a new
// QVBoxLayout is installed on it.
void layCustomerForm(QDialog *dialog, const CustomerControls &c) {
    c.edtCGC = edit(dialog, "edtCGC", "", 30);
    c.edtNome = edit(dialog, "edtNome", "", 40);
    c.edtEnd = edit(dialog, "edtEnd", "", 50);
    c.lblCGC = label(dialog, "lblCGC", "CGC:", c.edtCGC);
    c.lblNome = label(dialog, "lblNome", "Nome:", c.edtNome);
    c.lblEnd = label(dialog, "lblEnd", "Endereço:", c.edtEnd);
    c.btnOk = button(dialog, "btnOk", "&Ok");
    c.btnSair = button(dialog, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(c.lblCGC, c.edtCGC);
    form->addRow(c.lblNome, c.edtNome);
    form->addRow(c.lblEnd, c.edtEnd);
    auto *top = new QVBoxLayout(dialog);
    top->addLayout(form);
    top->addLayout(buttonRow({c.btnOk, c.btnSair}));
    dialog->setMinimumWidth(420);
}

} // namespace dialogs
