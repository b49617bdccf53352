#pragma once
// Fixed-width fields of the fiscal files: numbers right-aligned with zeros, texts
// left-aligned with blanks, both cut to their width, and the dates they use.
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Numeric field: no sign, zero-padded; a value wider than the field keeps its low digits.
std::string num(int64_t v, int width);
// Alphanumeric field: blank-padded, cut to width; line breaks and control bytes become blanks.
std::string alpha(std::string_view text, int width);
// Only the digits of a text ("11.222.333/0001-81" -> "11222333000181").
std::string digitsOf(std::string_view text);
// The digits of a text as a number, keeping at most its first maxDigits digits.
int64_t numberOf(std::string_view text, int maxDigits = 18);
// "ddmmyy" -> yyyymmdd (0 when it is not such a date).
int32_t dmyDate(std::string_view ddmmyy);
// "yyyy-mm-dd hh:mm:ss" -> yyyymmdd and hhmmss.
int32_t isoDate(std::string_view at);
std::string isoTime(std::string_view at);

// Appends fields to one record line; the caller ends it.
class Record {
public:
    Record &n(int64_t v, int width) { return put(num(v, width)); }
    Record &x(std::string_view text, int width) { return put(alpha(text, width)); }
    Record &put(const std::string &field) {
        line_ += field;
        return *this;
    }
    const std::string &str() const { return line_; }

private:
    std::string line_;
};

} // namespace files
