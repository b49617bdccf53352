#pragma once
// What the checker's readers share: reading a file's lines, splitting a fixed-width record by
// its layout and checking each field's form, and reporting a field outside its allowed values.
#include "tests/emulator/checker/LayoutChecker.h"

#include <string>
#include <vector>

namespace checker {

// A field of a fixed-width layout: N numeric, X alphanumeric, D date AAAAMMDD, H time HHMMSS.
struct Field {
    const char *name;
    int width;
    char format;
};
using Layout = std::vector<Field>;

bool allDigits(const std::string &s);
bool validDate(int y, int m, int d);
bool validYmd(const std::string &s);
bool validHms(const std::string &s);
// The file's bytes; ok false when it cannot be read.
std::string slurp(const std::string &path, bool &ok);
// Lines ended by CR LF; a line without its CR LF, or a stray line break, is a fault.
std::vector<std::string> crlfLines(const std::string &bytes, std::vector<std::string> &errors);
// A file's bytes and its lines; false, with the fault in res, when there is no file to read.
bool fileLines(const std::string &path, Result &res, std::string &bytes, std::vector<std::string> &lines);
// Splits a line by the layout and checks every field's form.
Record parse(const std::string &line, int n, const std::string &type, const Layout &layout,
             std::vector<std::string> &errors);
void oneOf(const Record &r, const char *field, std::initializer_list<const char *> allowed,
           std::vector<std::string> &errors);
// "line n (type): what"
std::string at(const Record &r, const std::string &what);

} // namespace checker
