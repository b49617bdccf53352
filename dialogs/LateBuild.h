#pragma once
// A dialog instance that only has to exist (those the program makes at start-up and never
// shows) need not lay out its controls: made with Build::WhenShown, it does so when it is
// first shown. Every dialog the menu opens is built at once.
class QWidget;

namespace dialogs {

enum class Build { Now, WhenShown };

// An instance of Dialog whose controls wait for its first showing. It adds no meta-object of
// its own, so it answers to the dialog's class name and casts as any instance does.
template <class Dialog> class BuiltWhenShown final : public Dialog {
public:
    explicit BuiltWhenShown(QWidget *owner) : Dialog(owner, Build::WhenShown) {}

    void setVisible(bool visible) override {
        if (visible && !built_) {
            built_ = true;
            this->build();
        }
        Dialog::setVisible(visible);
    }

private:
    bool built_ = false;
};

} // namespace dialogs
