#pragma once
// A scriptable stand-in for the device library: every entry point records its call and
// answers with a scripted result and scripted out-values. Constructing one installs it as
// the gateway's function table; destroying it restores the previous table.
#include "gateway/TolvoApi.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace fake {

struct Arg {
    enum Kind { Text, Null, Int, OutText, OutInt, Char } kind;
    std::string text;  // Text: the bytes passed
    int32_t value = 0; // Int, Char
    size_t bufLen = 0; // OutText: length of the space-filled buffer handed in (up to its zero)
};

struct Call {
    std::string name;
    std::vector<Arg> args;
    // The call's arguments as one line, for readable expectations: "a",null,3,out[14],&
    std::string summary() const;
};

class FakeTolvo {
public:
    FakeTolvo();
    ~FakeTolvo();
    FakeTolvo(const FakeTolvo &) = delete;
    FakeTolvo &operator=(const FakeTolvo &) = delete;

    // Result of every later call of function (default 1).
    void setResult(const std::string &function, int32_t result);
    // Results of the next calls of function, in order; then the default applies again.
    void queueResults(const std::string &function, std::vector<int32_t> results);
    // Text the function writes (with its zero) into its n-th out-text (0-based).
    void setOutText(const std::string &function, int n, const std::string &text);
    // Value the function writes into its n-th out-integer (0-based); default 0, except the
    // status query, which answers 6, 0, 0.
    void setOutInt(const std::string &function, int n, int32_t value);

    std::vector<Call> calls;
    std::vector<std::string> names() const;
    int count(const std::string &function) const;
    const Call *last(const std::string &function) const;
    void clear() { calls.clear(); }

    static FakeTolvo *active();
    int32_t answer(Call &call, std::vector<char *> &texts, std::vector<int32_t *> &ints);

private:
    gateway::TolvoApi previous_;
    std::map<std::string, int32_t> results_;
    std::map<std::string, std::deque<int32_t>> queued_;
    std::map<std::string, std::map<int, std::string>> outTexts_;
    std::map<std::string, std::map<int, int32_t>> outInts_;
};

} // namespace fake
