/*
 * Adjusts Qt widgets to the platform's behaviour. Buttons are never the default and click on a
 * plain Enter, a zero-width progress range paints an empty bar, and disabled colours copy the
 * active ones.
 */
#include "forms/Controls.h"

#include <QKeyEvent>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace forms {

namespace {

void neverDefault(QPushButton *b) {
    b->setAutoDefault(false);
    b->setDefault(false);
}

} // namespace

Button::Button(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {
    neverDefault(this);
}

Button::Button(const QIcon &icon, QWidget *parent) : QPushButton(icon, QString(), parent) {
    neverDefault(this);
}

void Button::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked off so keypad Enter counts like Return. Any other modifier, such
    // as Ctrl+Enter, goes on to QPushButton.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && held == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent) {
    setTextVisible(false);
}

void ProgressBar::paintEvent(QPaintEvent *event) {
    if (minimum() != maximum()) {
        QProgressBar::paintEvent(event);
        return;
    }
    // Qt would animate a "busy" bar here; the platform's bar simply stays empty.
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // A range of 0 to 1 at progress 0 makes the style draw an empty groove instead of a busy
    // indicator.
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 0;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

void readableWhenDisabled(QWidget *widget) {
    QPalette p = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r == QPalette::NoRole)
            continue;
        // Every Disabled brush is replaced by the Active brush of the same role.
        p.setBrush(QPalette::Disabled, r, p.brush(QPalette::Active, r));
    }
    widget->setPalette(p);
}

} // namespace forms
