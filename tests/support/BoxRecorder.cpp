/*
 * Records each message box and shell request in arrival order instead of showing it; shell
 * requests all return the one set answer, and boxes answer true unless scripted.
 */
#include "tests/support/BoxRecorder.h"

namespace testsupport {

bool BoxRecorder::show(const forms::Box &box) {
    boxes.push_back(box);
    // Only Yes/No boxes take a scripted answer, so other boxes leave the queue untouched.
    if (box.buttons != forms::BoxButtons::YesNo || answers.empty())
        return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

std::vector<QString> BoxRecorder::texts() const {
    std::vector<QString> out;
    for (const auto &b : boxes)
        out.push_back(b.text);
    return out;
}

bool ShellRecorder::open(const QString &file) {
    opened.push_back(file);
    return answer;
}

bool ShellRecorder::explore(const QString &folder) {
    explored.push_back(folder);
    return answer;
}

} // namespace testsupport
