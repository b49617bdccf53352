#pragma once
// A call log that could not be written is told to the operator once per event handled, after
// the handler has checked and shown the printer's answer: the log's path and the reason.
#include <QString>

namespace gateway {
struct LogFailure;
}

namespace forms {

// The operator's message for a failure: the log's path and the reason, in Portuguese.
QString logFailureText(const gateway::LogFailure &failure);

// Starts listening to the call log (the application object does it).
void watchCallLog();

// Tells a pending failure now, if there is one; a later failure is told again.
void reportLogFailure();

// While one lives, no failure is told at the end of an event: a long run that processes
// events (and may write the log from a worker) tells it once, with reportLogFailure, when it
// is over. Made and destroyed on the user-interface thread.
class LogFailureHold {
public:
    LogFailureHold();
    ~LogFailureHold();
    LogFailureHold(const LogFailureHold &) = delete;
    LogFailureHold &operator=(const LogFailureHold &) = delete;
};

// The application object calls these around every event it delivers: a failure met while an
// event is handled is told when that event's handling ends, not inside the boxes the handler
// opens meanwhile. beginEvent gives the level that endEvent takes back.
int beginEvent();
void endEvent(int level);

} // namespace forms
