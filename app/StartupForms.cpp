#include "app/StartupForms.h"

#include <QWidget>

namespace {

template <class Dialog> void hidden(QWidget *owner) {
    auto *dialog = new Dialog(owner); // owned by the main window, never shown
    dialog->hide();
}

} // namespace

void createStartupForms(QWidget *owner) {
    // In the order the program has always made them; each dialog joins as it lands.
    (void)owner;
}
