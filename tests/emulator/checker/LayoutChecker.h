#pragma once
// An independent reader of the fiscal files the printer writes, built from the public
// layout tables alone: it shares nothing with the library's writers, so a fault in a
// writer's field table cannot hide itself here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace checker {

// One record with its fields by the layout's names (texts as they stand in the file).
struct Record {
    std::string type;
    int line = 0;
    std::map<std::string, std::string> fields;
    const std::string &operator[](const std::string &name) const;
    int64_t num(const std::string &name) const;      // a numeric field's value
    std::string text(const std::string &name) const; // an alphanumeric field without its blanks
};

struct Result {
    std::vector<std::string> errors; // empty when the file follows the layout
    std::vector<Record> records;
    std::vector<const Record *> of(const std::string &type) const;
};

// RFD (Ato COTEPE/ICMS 17/04 as used by CAT 52/07): name, record lengths and formats, order,
// EAD verified with the public key in publicPemPath; the user's CNPJ and IE valid, each Z's
// venda bruta its totalizers' sum, each coupon its items' and paid in full, and (for a file of
// whole movement days, not a COO range) the totalizers those of the documents. The CAT 52 name
// is checked unless the caller chose the name itself (catName false).
Result checkRfd(const std::string &path, const std::string &publicPemPath, bool catName = true,
                bool wholeDays = true);
// Sintegra: 126-character records, N/X padding, dates, order and the type-90 counts; CNPJ and
// IE valid; each day's 60A adding up to its 60M, the 60D and 60I to the 60A of their tax
// situation, the 60R to the month's 60A; the 60M one after another (COO, CRZ, GT).
// month/year: the period register 10 must cover.
Result checkSintegra(const std::string &path, int month, int year);
// SPED Fiscal (EFD ICMS/IPI): pipe framing, field counts, dates and numbers; every block of
// the period's layout opened and closed in order, the counts of blocks, registers and file;
// COD_VER of the period, CNPJ, IE and municipality valid; every item and unit of block C
// defined in block 0; and block C adding up: coupons to their items, totalizers to their item
// summaries and analytic records, analytic records to the items, the Z to its totalizers.
Result checkSped(const std::string &path);

} // namespace checker
