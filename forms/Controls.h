#pragma once
// How the platform's buttons, radio buttons and progress bar behave, where Qt's own widgets
// behave otherwise.
#include <QAbstractButton>
#include <QProgressBar>
#include <QPushButton>

namespace forms {

// A push button that is never the dialog's default: Enter typed in an edit presses nothing.
// Enter on the button itself presses it, as the space bar does.
class Button : public QPushButton {
public:
    Button(const QString &caption, QWidget *parent);
    Button(const QIcon &icon, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A radio button's click handler runs when the button becomes checked (by the mouse, a key
// or in code); a click on the button already checked runs nothing.
template <class Receiver>
void onRadioClick(QAbstractButton *radio, Receiver *receiver, void (Receiver::*handler)()) {
    QObject::connect(radio, &QAbstractButton::toggled, receiver, [receiver, handler](bool checked) {
        if (checked)
            (receiver->*handler)();
    });
}

// A progress bar without a percentage text. A range of zero width shows an empty bar, never
// Qt's busy animation.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Keeps a widget drawn in its normal colours while it is disabled, for what reports progress
// while the rest of a dialog is locked.
void readableWhenDisabled(QWidget *widget);

} // namespace forms
