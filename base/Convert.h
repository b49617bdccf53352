#pragma once
// Text-to-number conversion with the platform's failure: a ConvertError whose text (UTF-8)
// names the offending value, e.g. "'abc' is not a valid integer value".
#include <cstdint>
#include <stdexcept>
#include <string>

namespace base {

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decimal integer with optional leading blanks and sign; anything else raises. The
// value is cp1252 text; the error's message carries it in UTF-8.
int32_t strToInt(const std::string &cp1252);

} // namespace base
