/*
 * Lays out the same index-and-name form as NamingDialog, as a free function for dialogs that do
 * not derive from it. The created controls are returned through the references in NamingControls,
 * and the caller wires the buttons.
 */
#include "dialogs/programming/NamingForm.h"

#include "dialogs/DialogKit.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

// Each of the six references is overwritten. The dialog must have no layout yet, because a
// QVBoxLayout is installed on it.
void layNamingForm(QDialog *dialog, const NamingControls &c) {
    c.edtIndice = edit(dialog, "edtIndice");
    c.edtNome = edit(dialog, "edtNome");
    c.Label1 = label(dialog, "Label1", "Índice:", c.edtIndice);
    c.Label2 = label(dialog, "Label2", "Nome:", c.edtNome);
    c.btnOK = button(dialog, "btnOK", "&Ok");
    c.btnSair = button(dialog, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(c.Label1, c.edtIndice);
    form->addRow(c.Label2, c.edtNome);
    auto *top = new QVBoxLayout(dialog);
    top->addLayout(form);
    top->addLayout(buttonRow({c.btnOK, c.btnSair}));
    dialog->setMinimumWidth(320);
}

} // namespace dialogs
