#pragma once
// The installed console brings the printer's panel along, as ./run.sh does: started from the
// console's own folder, in the current (working) folder, so it reads the same Tolvo.ini and
// watches the same memory; it ends when the console ends, however the console ends.
class QObject;
class QRect;

namespace desktop {

// False when the panel could not be started; the console goes on without it. The panel opens
// beside the console's window, whose frame is given.
bool startPanel(QObject *owner, const QRect &consoleFrame);

} // namespace desktop
