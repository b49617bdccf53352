/*
 * Reads a file whole in binary, splits it into CR LF lines, and cuts each fixed-width line into a
 * Record by a Layout while checking every field against its format letter. The readers then look
 * fields up by name through Record's accessors and gather the records of one type with Result::of.
 * Nothing throws on a bad field: each step appends a message to an error list and carries on, so
 * one pass reports every fault. Record::num yields -1 for a field that is not all digits, so sums
 * over a faulty file stay defined.
 */
#include "tests/emulator/checker/Parse.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace checker {
namespace {

// Record::operator[] returns this by reference for an absent field, so it has to outlive every
// caller; a namespace-scope object does.
const std::string kEmpty;

} // namespace

// std::all_of is true on an empty range, so the emptiness test is what makes a zero-length or
// sliced-away value fail the N check.
bool allDigits(const std::string &s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool validDate(int y, int m, int d) {
    // February is given 29 days here; the leap-year rule on the return line then rejects 29
    // February in common years: 1900 is divisible by 100 but not 400 and fails, while 2000 passes.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    return !(m == 2 && d == 29 && (y % 4 || (y % 100 == 0 && y % 400)));
}

// allDigits is tested first so std::stoi never sees a non-digit and cannot throw; the year is the
// first four digits, then month and day.
bool validYmd(const std::string &s) {
    return s.size() == 8 && allDigits(s) &&
           validDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)));
}

bool validHms(const std::string &s) {
    return s.size() == 6 && allDigits(s) && std::stoi(s.substr(0, 2)) < 24 &&
           std::stoi(s.substr(2, 2)) < 60 && std::stoi(s.substr(4, 2)) < 60;
}

// Splits on CR LF pairs only. A file ending in CR LF leaves no empty trailing line, because the
// loop stops once at reaches the end, and empty input gives no lines at all.
std::vector<std::string> crlfLines(const std::string &bytes, std::vector<std::string> &errors) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            errors.push_back("last line without CR LF");
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    // A lone CR or LF left inside a line is reported with its 1-based line number.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find_first_of("\r\n") != std::string::npos)
            errors.push_back("line " + std::to_string(i + 1) + ": stray line break");
    return lines;
}

std::string slurp(const std::string &path, bool &ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An empty file is reported the same way as one that cannot be opened, and no lines are produced
// for it.
bool fileLines(const std::string &path, Result &res, std::string &bytes, std::vector<std::string> &lines) {
    bool ok = false;
    bytes = slurp(path, ok);
    if (!ok || bytes.empty()) {
        res.errors.push_back("no file " + path);
        return false;
    }
    lines = crlfLines(bytes, res.errors);
    return true;
}

// The record length is the sum of the layout's widths. On a length mismatch the record keeps its
// type and line but no fields, so later lookups give "" and num gives -1.
Record parse(const std::string &line, int n, const std::string &type, const Layout &layout,
             std::vector<std::string> &errors) {
    Record r;
    r.type = type;
    r.line = n;
    size_t total = 0;
    for (const auto &f : layout)
        total += size_t(f.width);
    const std::string where = "line " + std::to_string(n) + " (" + type + ")";
    if (line.size() != total) {
        errors.push_back(where + ": length " + std::to_string(line.size()) + ", layout " +
                         std::to_string(total));
        return r;
    }
    size_t at = 0;
    for (const auto &f : layout) {
        const std::string v = line.substr(at, size_t(f.width));
        at += size_t(f.width);
        r.fields[f.name] = v;
        bool good = true;
        switch (f.format) {
        case 'N':
            good = allDigits(v);
            break;
        case 'D':
            good = validYmd(v) || v == std::string(8, '0');
            break;
        case 'H':
            good = validHms(v);
            break;
        // Bytes are compared as unsigned, so only control characters fail and bytes of 128 and up
        // pass; a leading blank is allowed only when the whole field is blank.
        default: // X: left-aligned, so a blank start means an empty field
            good =
                std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }) &&
                (v.front() != ' ' || v.find_first_not_of(' ') == std::string::npos);
        }
        if (!good)
            errors.push_back(where + ": field " + f.name + " '" + v + "' is not " + f.format);
    }
    return r;
}

// The value is compared as it stands, trailing blanks included, so the allowed values must be
// given at the field's full width.
void oneOf(const Record &r, const char *field, std::initializer_list<const char *> allowed,
           std::vector<std::string> &errors) {
    const std::string v = r[field];
    for (const char *a : allowed)
        if (v == a)
            return;
    errors.push_back("line " + std::to_string(r.line) + " (" + r.type + "): " + field + " '" + v +
                     "' not allowed");
}

std::string at(const Record &r, const std::string &what) {
    return "line " + std::to_string(r.line) + " (" + r.type + "): " + what;
}

const std::string &Record::operator[](const std::string &name) const {
    const auto it = fields.find(name);
    return it == fields.end() ? kEmpty : it->second;
}

// Gives -1 for an empty or non-numeric field, which keeps sums defined but makes a malformed value
// differ from any real total.
int64_t Record::num(const std::string &name) const {
    const std::string &v = (*this)[name];
    return allDigits(v) ? std::stoll(v) : -1;
}

// Only trailing blanks are cut. For an all-blank field find_last_not_of gives npos, and npos + 1
// wraps to 0, so the whole string is erased and "" comes back.
std::string Record::text(const std::string &name) const {
    std::string v = (*this)[name];
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

// The pointers point into records and stay valid only while that vector is not resized.
std::vector<const Record *> Result::of(const std::string &type) const {
    std::vector<const Record *> out;
    for (const auto &r : records)
        if (r.type == type)
            out.push_back(&r);
    return out;
}

} // namespace checker
