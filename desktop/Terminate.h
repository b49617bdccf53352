#pragma once
// A request to end (SIGTERM from the console ending its panel, from a session that logs out,
// from `kill`) ends the program as its window's close box does: the event loop returns and
// everything is closed in order, the printer's memory too, so no journal is left beside it.
class QCoreApplication;

namespace desktop {

// From now on SIGTERM and SIGINT make the application quit its event loop.
void quitOnTerminate(QCoreApplication &app);

} // namespace desktop
