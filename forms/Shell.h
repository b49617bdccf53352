#pragma once
// The shell's "open" and "explore" verbs, behind an interface for tests.
#include <QString>

namespace forms {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file with its default program; false when the shell could not.
    virtual bool open(const QString &file) = 0;
    // Shows a folder in the file manager; false when the shell could not.
    virtual bool explore(const QString &folder) = 0;
};

// The local file or folder that a path given to the shell stands for, as a failure names it.
QString shellPath(const QString &path);

Shell &shell();
void setShell(Shell *replacement); // nullptr restores the real one

} // namespace forms
