#pragma once
// The console brings the printer's panel along, installed and under ./run.sh alike: started
// from the console's own folder, in the current (working) folder, so it reads the same
// Tolvo.ini and watches the same memory; it ends when the console ends, however the console
// ends. It opens beside the console's window; where the screen has no room for both side by
// side, the console steps aside, so the panel never covers its menus.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace desktop {

// The panel's program beside the console's; empty when there is none there.
QString panelProgram();

// False when the panel could not be started; the console goes on without it. The panel is
// told the console's frame; placed, it answers with its own, which placed is then given.
bool startPanel(QObject *owner, const QRect &consoleFrame, std::function<void(const QRect &)> placed = {});

// A window frame as the console and the panel pass it: "x,y,width,height"; an empty
// rectangle when malformed.
QString frameText(const QRect &frame);
QRect parseFrame(const QString &text);

// Where the console's frame goes so that the panel's does not cover it: where it is when they
// do not meet, else moved sideways away from the panel, as far as the screen allows.
QPoint stepAside(const QRect &screen, const QRect &console, const QRect &panel);

// Runs then once the window manager has put its frame around the shown window, so that
// frameOf gives the real frame; with no window manager, after a second.
void whenFramed(QWidget *window, std::function<void()> then);
// The window's frame as the window manager drew it, and its margins around the window; the
// window alone (null margins) before it is framed.
QRect frameOf(const QWidget *window);
QMargins frameMargins(const QWidget *window);

} // namespace desktop
