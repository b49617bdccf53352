#pragma once
// Fixed-width fields of the fiscal files: numbers right-aligned with zeros, texts
// left-aligned with blanks and cut to their width, and the dates they use. A number is never
// cut: one wider than its field is counted (fieldOverflows), and the file it went to is not kept.
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Numeric field: no sign, zero-padded. A value wider than the field (or below zero) fills it
// with '*' and is counted: the file is not kept.
std::string num(int64_t v, int width);
// Numbers that did not fit their fields, in this thread so far.
int64_t fieldOverflows();
// Alphanumeric field: blank-padded, cut to width; line breaks and control bytes become blanks.
std::string alpha(std::string_view text, int width);
// An item's code as the files' item records name it: a sale without one still needs a code,
// one for all such items, described by kNoCodeName.
std::string itemCode(const std::string &code);
extern const char *const kNoCodeName;
// Only the digits of a text ("11.222.333/0001-81" -> "11222333000181").
std::string digitsOf(std::string_view text);
// Whether the digits are a CPF (11) or a CNPJ (14) whose two check digits hold; a row of
// one digit repeated is no number at all.
bool validCpfCnpj(std::string_view digits);
// The digits of a text as a number, keeping at most its first maxDigits digits.
int64_t numberOf(std::string_view text, int maxDigits = 18);
// "ddmmyy" -> yyyymmdd (0 when it is not such a date).
int32_t dmyDate(std::string_view ddmmyy);
// The state that closes the printer's city line ("SAO PAULO - SP" -> "SP"), else "", and the
// municipality before it ("SAO PAULO").
std::string stateOf(const std::string &cityLine);
std::string cityOf(const std::string &cityLine);
// "yyyy-mm-dd hh:mm:ss" -> yyyymmdd and hhmmss.
int32_t isoDate(std::string_view at);
std::string isoTime(std::string_view at);

// Appends the fields in place (no text per field: a month of items makes a million of them).
void appendNum(std::string &to, int64_t v, int width);
void appendAlpha(std::string &to, std::string_view text, int width);

// Appends fields to one record line; the caller ends it.
class Record {
public:
    Record() { line_.reserve(320); }
    Record &n(int64_t v, int width) {
        appendNum(line_, v, width);
        return *this;
    }
    Record &x(std::string_view text, int width) {
        appendAlpha(line_, text, width);
        return *this;
    }
    Record &put(std::string_view field) {
        line_ += field;
        return *this;
    }
    const std::string &str() const { return line_; }

private:
    std::string line_;
};

} // namespace files
