#include "forms/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {
namespace {

class QtBoxes : public MessageBoxes {
public:
    bool show(const Box &box) override {
        QMessageBox mb(QApplication::activeWindow());
        mb.setWindowTitle(box.title);
        mb.setText(box.text);
        mb.setInformativeText(box.detail);
        switch (box.icon) {
        case BoxIcon::Stop:
            mb.setIcon(QMessageBox::Critical);
            break;
        case BoxIcon::Warning:
            mb.setIcon(QMessageBox::Warning);
            break;
        case BoxIcon::Information:
            mb.setIcon(QMessageBox::Information);
            break;
        case BoxIcon::Question:
            mb.setIcon(QMessageBox::Question);
            break;
        case BoxIcon::None:
            mb.setIcon(QMessageBox::NoIcon);
            break;
        }
        if (box.buttons == BoxButtons::YesNo) {
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            mb.setDefaultButton(QMessageBox::Yes);
        } else {
            mb.setStandardButtons(QMessageBox::Ok);
        }
        const int answer = mb.exec();
        return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
    }
};

QtBoxes g_real;
MessageBoxes *g_current = nullptr;

} // namespace

MessageBoxes &boxes() {
    return g_current ? *g_current : g_real;
}
void setBoxes(MessageBoxes *replacement) {
    g_current = replacement;
}

void showMessage(const QString &text, const QString &detail) {
    boxes().show({kProgramTitle, text, BoxIcon::None, BoxButtons::Ok, detail});
}
void errorBox(const QString &text) {
    boxes().show({"Erro", text, BoxIcon::Stop});
}
void messageBox(const QString &title, const QString &text, BoxIcon icon, const QString &detail) {
    boxes().show({title, text, icon, BoxButtons::Ok, detail});
}
bool askYesNo(const QString &title, const QString &text) {
    return boxes().show({title, text, BoxIcon::None, BoxButtons::YesNo});
}

} // namespace forms
