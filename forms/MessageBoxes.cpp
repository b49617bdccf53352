#include "forms/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace forms {
namespace {

class QtBoxes : public MessageBoxes {
public:
    bool show(const Box &box) override {
        const auto mb = makeQtBox(box, QApplication::activeWindow());
        const int answer = mb->exec();
        return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
    }
};

QtBoxes g_real;
MessageBoxes *g_current = nullptr;

} // namespace

std::unique_ptr<QMessageBox> makeQtBox(const Box &box, QWidget *parent) {
    auto mb = std::make_unique<QMessageBox>(parent);
    mb->setWindowTitle(box.title);
    mb->setText(box.text);
    mb->setInformativeText(box.detail);
    switch (box.icon) {
    case BoxIcon::Stop:
        mb->setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Warning:
        mb->setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Information:
        mb->setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Question:
        mb->setIcon(QMessageBox::Question);
        break;
    case BoxIcon::None:
        mb->setIcon(QMessageBox::NoIcon);
        break;
    }
    if (box.buttons == BoxButtons::YesNo) {
        mb->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        mb->setDefaultButton(QMessageBox::Yes);
    } else {
        mb->setStandardButtons(QMessageBox::Ok);
    }
    // A short text makes a narrow box, and the window manager then cuts its title short
    // ("Relatór... integra"). QMessageBox sizes itself from its layout, so the layout gets a
    // row as wide as the title needs.
    if (auto *grid = qobject_cast<QGridLayout *>(mb->layout())) {
        const QMargins m = grid->contentsMargins();
        const int width = titleBarWidth(box.title, mb->font()) - m.left() - m.right();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return mb;
}

int titleBarWidth(const QString &title, const QFont &font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and the three buttons are about a line high and square each, with some room
    // around them and the title.
    return metrics.horizontalAdvance(title) + 6 * metrics.height() + 24;
}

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
