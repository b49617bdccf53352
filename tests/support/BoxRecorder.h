#pragma once
// Records message boxes and shell requests instead of showing them, and answers Yes/No
// boxes from a script.
#include "forms/MessageBoxes.h"
#include "forms/Shell.h"

#include <QLabel>
#include <deque>
#include <memory>
#include <vector>

namespace testsupport {

class BoxRecorder : public forms::MessageBoxes {
public:
    BoxRecorder() { forms::setBoxes(this); }
    ~BoxRecorder() override { forms::setBoxes(nullptr); }
    bool show(const forms::Box &box) override;

    std::vector<forms::Box> boxes;
    std::deque<bool> answers; // for Yes/No boxes; Yes when empty
    // The texts of the recorded boxes, in order.
    std::vector<QString> texts() const;
    void clear() { boxes.clear(); }
};

class ShellRecorder : public forms::Shell {
public:
    ShellRecorder() { forms::setShell(this); }
    ~ShellRecorder() override { forms::setShell(nullptr); }
    bool open(const QString &file) override;
    bool explore(const QString &folder) override;

    std::vector<QString> opened, explored;
    bool answer = true;
};

} // namespace testsupport
