#pragma once
// The Sintegra file of one month (Convênio ICMS 57/95): registers 10 and 11 of the
// informant, the 60 group of every movement day (60M, 60A, and 60D/60I as the mask asks),
// the month's 60R when asked, and the 90 with the counts.
#include "emulator/memory/Store.h"
#include "emulator/model/Errors.h"
#include "emulator/model/State.h"

#include <string>

namespace files {

enum SintegraMask { k60D = 4, k60I = 8, k60R = 16 };

// What the caller tells of the informant; its city is the owner's, from the printer.
struct Informant {
    std::string company, street, number, complement, district, city, postalCode, phone, fax, contact;
};

// The first of the informant's data that registers 10 and 11 cannot hold as given (UTF-8: the
// field and its limit), or nullptr: texts are never cut, and the number, postal code, phone and
// fax are digits only (nothing is dropped to make them so).
const char *informantBeyond(const Informant &who);

ecf::Err writeSintegra(memory::Store &store, const ecf::State &s, int mask, int month, int year,
                       const Informant &who, const std::string &path);

} // namespace files
