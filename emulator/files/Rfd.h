#pragma once
// RFD files (the Ato COTEPE/ICMS 17/04 layout of Portaria CAT 52/07): identification,
// the Z reductions and their totalizers, every coupon with its items, the other documents
// and the payments of a COO range, ending in the EAD signature.
#include "emulator/memory/Store.h"
#include "emulator/model/Errors.h"
#include "emulator/model/State.h"

#include <string>
#include <vector>

namespace files {

struct RfdSpan {
    std::vector<ecf::ZRecord> reductions; // E12/E13, in CRZ order
    memory::DocRange documents;           // of E14 to E21
    int32_t cooLast = 0;                  // E00's COO: the last Z's, or the range's end
    int32_t dateFirst = 0, dateLast = 0;  // yyyymmdd of E01
};

// The span of one movement day: the documents its Z closed, that Z included.
RfdSpan daySpan(const ecf::ZRecord &z);

// The name of a movement day's file: maker code, last five characters of the serial,
// then day, month and year each as one base-36 symbol ("TLV45678.3C4").
std::string rfdName(const std::string &serial, int32_t date);

// Writes one file; the key pair signs it.
ecf::Err writeRfd(memory::Store &store, const ecf::State &s, const RfdSpan &span, const memory::KeyPair &key,
                  const std::string &path);

// The public key beside the files, so anyone can check their EAD.
ecf::Err writePublicKey(const std::string &folder, const std::string &serial, const memory::KeyPair &key);

// Every movement day of the Zs into folder, one file each, and the public key beside them.
ecf::Err writeRfdDays(memory::Store &store, const ecf::State &s, const std::vector<ecf::ZRecord> &zs,
                      const std::string &folder);

} // namespace files
