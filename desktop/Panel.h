#pragma once
// The installed console brings the printer's panel along, as ./run.sh does: started from the
// console's own folder, in the current (working) folder, so it reads the same Tolvo.ini and
// watches the same memory; it ends when the console ends, however the console ends. It opens
// beside the console's window; where the screen has no room for both side by side, the
// console steps aside, so the panel never covers its menus.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QObject;

namespace desktop {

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

} // namespace desktop
