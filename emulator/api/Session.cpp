#include "emulator/api/Session.h"

#include "emulator/api/Text.h"

namespace api {

Session &Session::get() {
    static Session s;
    return s;
}

void Session::setError(ecf::Err e) {
    errorCode = static_cast<int32_t>(e);
    errorText = cp(ecf::errorText(e));
}

int32_t notYetAvailable() {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    s.setError(ecf::Err::NotYetAvailable);
    s.ack = 6;
    s.st1 = 0;
    s.st2 = 1; // command not executed
    return 0;
}

} // namespace api
