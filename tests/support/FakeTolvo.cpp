/*
 * Builds, for each function listed by TOLVO_FUNCTIONS, a thunk with that function's own signature
 * that packs its arguments into a Call and passes it to the active fake. The constructor installs
 * a table of these thunks and keeps the previous table, which the destructor restores. Only one
 * fake is reachable at a time, through g_active. answer records the call, picks its result, and
 * writes scripted out-values into the caller's buffers by their position.
 */
#include "tests/support/FakeTolvo.h"

#include <algorithm>
#include <cstring>

namespace fake {
namespace {

FakeTolvo *g_active = nullptr;

// Each id is the function's position in the list, and kNames expands the same list, so
// kNames[id_x] is the name of x.
enum FnId {
#define FAKE_ID(name) id_##name,
    TOLVO_FUNCTIONS(FAKE_ID)
#undef FAKE_ID
};

const char *const kNames[] = {
#define FAKE_NAME(name) #name,
    TOLVO_FUNCTIONS(FAKE_NAME)
#undef FAKE_NAME
};

// Out-pointers go into texts and ints in argument order, so the n-th entry matches the n that
// setOutText and setOutInt use.
struct Recorder {
    Call call;
    std::vector<char *> texts;
    std::vector<int32_t *> ints;

    void add(const char *s) { call.args.push_back(s ? Arg{Arg::Text, s} : Arg{Arg::Null, {}}); }
    // A char* is an out-text whose current strlen is the room the fake may fill: a 14-byte
    // space-filled buffer takes 14 bytes plus the zero.
    void add(char *buf) {
        Arg a{Arg::OutText, {}};
        a.bufLen = buf ? std::strlen(buf) : 0;
        call.args.push_back(a);
        texts.push_back(buf);
    }
    void add(int32_t v) {
        Arg a{Arg::Int, {}};
        a.value = v;
        call.args.push_back(a);
    }
    void add(int32_t *p) {
        call.args.push_back(Arg{Arg::OutInt, {}});
        ints.push_back(p);
    }
    void add(char c) {
        Arg a{Arg::Char, {}};
        a.value = static_cast<unsigned char>(c);
        call.args.push_back(a);
    }
};

// Counts only OutText arguments, so index 1 is the second out-text wherever it sits; 0 when there
// are fewer.
size_t outTextLength(const Call &call, int index) {
    int k = -1;
    for (const auto &a : call.args)
        if (a.kind == Arg::OutText && ++k == index)
            return a.bufLen;
    return 0;
}

template <typename Sig> struct Thunk;
// fn is instantiated once per id, so each entry has the real signature and knows its name; the
// fold calls add once per argument, left to right.
template <typename... A> struct Thunk<int32_t (*)(A...)> {
    template <int Id> static int32_t TOLVO_CALL fn(A... args) {
        Recorder r;
        r.call.name = kNames[Id];
        (r.add(args), ...);
        FakeTolvo *f = FakeTolvo::active();
        // With no active fake, a call is not recorded and returns 0.
        return f ? f->answer(r.call, r.texts, r.ints) : 0;
    }
};

} // namespace

std::string Call::summary() const {
    std::string s;
    for (const auto &a : args) {
        if (!s.empty())
            s += ',';
        switch (a.kind) {
        case Arg::Text:
            s += "\"" + a.text + "\"";
            break;
        case Arg::Null:
            s += "null";
            break;
        case Arg::Int:
            s += std::to_string(a.value);
            break;
        case Arg::OutText:
            s += "out[" + std::to_string(a.bufLen) + "]";
            break;
        case Arg::OutInt:
            s += "&";
            break;
        case Arg::Char:
            s += "'" + std::string(1, char(a.value)) + "'";
            break;
        }
    }
    return s;
}

FakeTolvo::FakeTolvo() : previous_(gateway::api()) {
    gateway::TolvoApi table;
#define FAKE_BIND(name) table.name = &Thunk<decltype(&::name)>::template fn<id_##name>;
    TOLVO_FUNCTIONS(FAKE_BIND)
#undef FAKE_BIND
    gateway::setApi(table);
    g_active = this;
    // The status query's first out-integer defaults to 6; the others stay 0.
    setOutInt("Tolvo_VerificaEstadoImpressora", 0, 6);
}

FakeTolvo::~FakeTolvo() {
    g_active = nullptr;
    gateway::setApi(previous_);
}

FakeTolvo *FakeTolvo::active() {
    return g_active;
}

void FakeTolvo::setResult(const std::string &function, int32_t result) {
    results_[function] = result;
}

void FakeTolvo::queueResults(const std::string &function, std::vector<int32_t> results) {
    auto &q = queued_[function];
    q.insert(q.end(), results.begin(), results.end());
}

void FakeTolvo::setOutText(const std::string &function, int n, const std::string &text) {
    outTexts_[function][n] = text;
}

void FakeTolvo::setOutInt(const std::string &function, int n, int32_t value) {
    outInts_[function][n] = value;
}

std::vector<std::string> FakeTolvo::names() const {
    std::vector<std::string> out;
    for (const auto &c : calls)
        out.push_back(c.name);
    return out;
}

int FakeTolvo::count(const std::string &function) const {
    int n = 0;
    for (const auto &c : calls)
        n += c.name == function;
    return n;
}

const Call *FakeTolvo::last(const std::string &function) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == function)
            return &*it;
    return nullptr;
}

int32_t FakeTolvo::answer(Call &call, std::vector<char *> &texts, std::vector<int32_t *> &ints) {
    calls.push_back(call);
    int32_t result = 1;
    // A queued result beats setResult, which beats the default 1: after queueResults(f,{3,4}) and
    // setResult(f,9), calls return 3, 4, 9, 9.
    if (auto q = queued_.find(call.name); q != queued_.end() && !q->second.empty()) {
        result = q->second.front();
        q->second.pop_front();
    } else if (auto r = results_.find(call.name); r != results_.end()) {
        result = r->second;
    }
    const auto &scriptTexts = outTexts_[call.name];
    for (int i = 0; i < int(texts.size()); ++i) {
        auto it = scriptTexts.find(i);
        if (it == scriptTexts.end() || !texts[i])
            continue;
        // Never past the buffer the caller handed in: at most its length plus the zero.
        const size_t n = std::min(it->second.size(), outTextLength(call, i));
        std::memcpy(texts[i], it->second.data(), n);
        texts[i][n] = '\0';
    }
    const auto &scriptInts = outInts_[call.name];
    // Every non-null out-integer is written, with 0 when unscripted, so no caller value survives
    // the call.
    for (int i = 0; i < int(ints.size()); ++i) {
        if (!ints[i])
            continue;
        auto it = scriptInts.find(i);
        *ints[i] = it == scriptInts.end() ? 0 : it->second;
    }
    return result;
}

} // namespace fake
