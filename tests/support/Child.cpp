#include "tests/support/Child.h"

#include <map>

namespace testsupport {

namespace {

std::map<std::string, ChildBody> &roles() {
    static std::map<std::string, ChildBody> r; // filled by static initializers: built on first use
    return r;
}

} // namespace

ChildRole::ChildRole(const char *name, ChildBody body) {
    roles()[name] = body;
}

ChildBody childBody(const std::string &role) {
    const auto it = roles().find(role);
    return it == roles().end() ? nullptr : it->second;
}

} // namespace testsupport
