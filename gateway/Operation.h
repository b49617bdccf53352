#pragma once
// The shape every simple operation shares: hand the arguments to the library, then write
// the record of the call. An operation is a one-line list of its arguments; each argument
// knows what the library gets and how it shows in the record.
#include "gateway/CallLog.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"

#include <cstdint>
#include <string>

namespace gateway::op {

// An input text written bare in the call text instead of between quotes.
struct Bare {
    const std::string &text;
};

// An out-text: filled with spaces by the operation (prepared) or by the caller, and
// shown in the data text as name=buffer.
struct OutText {
    std::string &buf;
    size_t len;
    bool prepared;
    const char *name;
};
inline OutText caller(std::string &buf, size_t len, const char *name) {
    return {buf, len, false, name};
}
inline OutText operation(std::string &buf, size_t len, const char *name) {
    return {buf, len, true, name};
}

struct OutInt {
    int32_t &value;
    const char *name;
};

// What the library receives.
inline const char *pass(const std::string &s) {
    return cstr(s);
}
inline const char *pass(const Bare &b) {
    return cstr(b.text);
}
inline int32_t pass(int32_t n) {
    return n;
}
inline char *pass(const OutText &o) {
    return o.prepared ? prepare(o.buf, o.len) : ensure(o.buf, o.len);
}
inline int32_t *pass(const OutInt &o) {
    return &o.value;
}

// How an input shows in the call text.
inline std::string written(const std::string &s) {
    return Q(s);
}
inline std::string written(const Bare &b) {
    return B(b.text);
}
inline std::string written(int32_t n) {
    return N(n);
}

// Outputs become data items (as the call left them); inputs add nothing.
inline void addItem(std::string &, const std::string &) {}
inline void addItem(std::string &, const Bare &) {}
inline void addItem(std::string &, int32_t) {}
inline void addItem(std::string &data, const OutText &o) {
    appendItem(data, o.name, o.buf);
}
inline void addItem(std::string &data, const OutInt &o) {
    appendItem(data, o.name, N(o.value));
}

// Only inputs: the call text is name(arg,arg,...); and there is no data.
template <typename Fn, typename... A> int32_t forward(Fn fn, const char *name, const A &...args) {
    const int32_t r = fn(pass(args)...);
    LogCall(callText(name, {written(args)...}), "", r);
    return r;
}

// With outputs: a fixed call text naming the parameters, and every output as a data item.
template <typename Fn, typename... A> int32_t fetch(Fn fn, const std::string &call, const A &...args) {
    const int32_t r = fn(pass(args)...);
    std::string data;
    (addItem(data, args), ...);
    LogCall(call, data, r);
    return r;
}

} // namespace gateway::op

// The library function and the name its call text starts with.
#define TOLVO_FN(name) ::gateway::api().Tolvo_##name, "Tolvo_" #name
