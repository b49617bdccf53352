#pragma once
// Message boxes behind an interface, so tests record them instead of blocking.
#include <QString>
#include <memory>

class QFont;
class QMessageBox;
class QWidget;

namespace forms {

enum class BoxIcon { None, Stop, Warning, Information, Question };
enum class BoxButtons { Ok, YesNo };

struct Box {
    QString title, text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    QString detail = {}; // a line under the text (the path that failed), when there is one
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally; true when the operator answered OK or Yes.
    virtual bool show(const Box &box) = 0;
};

// The Qt box that shows a Box, not yet shown; show() runs it modally, tests show it and look.
std::unique_ptr<QMessageBox> makeQtBox(const Box &box, QWidget *parent = nullptr);
// How wide a window must be for the window manager to show its whole title in the bar: the
// title in bold, the window's icon and its buttons.
int titleBarWidth(const QString &title, const QFont &font);

// The boxes in use: the real ones unless a test installed a recorder (nullptr restores).
MessageBoxes &boxes();
void setBoxes(MessageBoxes *replacement);

// The program's title, the caption of its plain boxes.
inline const char *const kProgramTitle = "DemoZel";

// The plain box: title "DemoZel", the text, OK, no icon.
void showMessage(const QString &text, const QString &detail = {});
// The error box: title "Erro", stop icon, OK.
void errorBox(const QString &text);
// Any other box with OK.
void messageBox(const QString &title, const QString &text, BoxIcon icon = BoxIcon::None,
                const QString &detail = {});
// Yes/No without icon; true on Yes.
bool askYesNo(const QString &title, const QString &text);

} // namespace forms
