#pragma once
// The printer model: every command checks the state and its parameters first and
// changes nothing when it refuses; a command that runs updates the state and leaves
// what it printed and what the memory must record in `fx`.
#include "emulator/model/Errors.h"
#include "emulator/model/State.h"
#include "emulator/printout/Paper.h"

#include <optional>
#include <string>
#include <vector>

namespace printout {
struct CheckLayout;
}

namespace ecf {

// An item's part of its document's subtotal discount and surcharge, as the printer shared them.
struct SubtotalShare {
    Cents disc = 0, surch = 0;
};

// A finished document, for the memory's index of documents and the fiscal files made
// from it: its counters, totals, customer, items and payments.
struct DocRow {
    int32_t coo = 0;
    // CF coupon, CN non-fiscal receipt, CC linked receipt (CCD), RG management report (also
    // a CCD's second copy), NC cancellation of an earlier coupon or reversal of a CCD
    // (`refers` tells which), LX, RZ, MF readings.
    std::string kind;
    Cents gross = 0; // what it added to the GT
    Cents total = 0;
    bool cancelled = false;
    int32_t refers = 0; // the COO an NC cancels or reverses, a second copy reprints
    int32_t ccf = 0, gnf = 0, grg = 0, cdc = 0, crz = 0; // counters as the document printed them
    int32_t reduction = 0;                               // the Z that closes the day the document belongs to
    std::string opened;                                  // yyyy-mm-dd hh:mm:ss
    Cents subtotal = 0, disc = 0, surch = 0;             // subtotal adjustments
    std::string customerId, customerName, customerAddress;
    std::vector<Item> items;
    std::vector<SubtotalShare> shares; // per item, what the totals took from the subtotal adjustments
    std::vector<Payment> payments;
};

struct Effects {
    printout::Lines lines;
    int32_t tapeCoo = 0;
    std::vector<int32_t> touchedItems; // indexes into Ecf::items to store
    bool clearItems = false;
    std::optional<ZRecord> z;
    std::vector<DocRow> docs;
    // An earlier document this command cancelled or reversed: a closed coupon ("CF") or a
    // linked receipt ("CC"); its row gets the cancelled mark.
    int32_t cancelledCoo = 0;
    std::string cancelledKind;
};

class Ecf {
public:
    State s = factoryState();
    std::vector<Item> items; // of the open document
    Effects fx;
    DateTime now;
    bool intervention = false;
    // The parameter a refusal is about and what it accepts (UTF-8), for the error text.
    std::string detail;

    // Sets the clock for the next command and forgets the previous command's effects.
    void begin(const DateTime &clock);
    // True while a day is open from an earlier date than the clock's.
    bool zPending() const;
    // A printer never dates anything before what it last printed, nor before its open day:
    // ClockBehind until the clock is set right.
    Err clockForward();
    // A refusal of the parameter `what` names (UTF-8: "Quantidade: até 9.999,999").
    Err refuse(Err e, std::string what) {
        detail = std::move(what);
        return e;
    }
    Err badParameter(std::string what) { return refuse(Err::InvalidParameter, std::move(what)); }

    // Fiscal coupon
    Err openCoupon(const std::string &id, const std::string &name, const std::string &address);
    Err sellItem(const std::string &code, const std::string &desc, const std::string &rate,
                 const std::string &qtyType, const std::string &qty, int32_t decimals,
                 const std::string &unit, const std::string &discType, const std::string &disc);
    Err cancelItem(const std::string &item, bool fiscal);
    Err adjustItem(const std::string &item, const std::string &kind, const std::string &mode,
                   const std::string &value);
    Err adjustSubtotal(const std::string &kind, const std::string &mode, const std::string &value);
    Err cancelSubtotalAdjustment(const std::string &kind);
    Err pay(const std::string &method, const std::string &amount);
    Err finish(const std::string &message);
    Err quickClose(const std::string &method, const std::string &message);
    Err cancel();

    // Non-fiscal and linked receipts, management reports
    Err openNonFiscal(const std::string &id, const std::string &name, const std::string &address);
    Err nonFiscalEntry(const std::string &totalizer, const std::string &amount);
    Err openLinked(const std::string &method, const std::string &amount, const std::string &coo);
    Err linkedText(const std::string &text);
    Err linkedCopy();
    Err linkedReversal(const std::string &id, const std::string &name, const std::string &address);
    Err openReport(const std::string &index);
    Err reportText(const std::string &text);
    Err closeReport();

    // The day
    Err readingX(bool printed, printout::Lines &text);
    Err reductionZ(const std::string &date, const std::string &time);
    // Prints a fiscal memory reading made by the readings module.
    Err printReading(const printout::Lines &body);

    // Programming
    Err programRate(const std::string &rate, int32_t kind);
    Err programMethod(const std::string &name, const std::string &linked);
    Err nameNonFiscal(int32_t index, const std::string &name);
    Err nameReport(const std::string &index, const std::string &name);
    Err nameDepartment(int32_t index, const std::string &name);
    // lastLine: when the last line of the paper was printed (yyyy-mm-dd hh:mm:ss), whatever printed it.
    Err switchDaylightSaving(const std::string &lastLine);
    Err setTruncation(bool truncate);

    // Document printer
    Err check(const printout::CheckLayout &layout, const std::string &value, const std::string &payee,
              const std::string &city, const std::string &date, const std::string &message);
    Err authenticate(const std::string &lines, const std::string &text);
    Err cutPaper(int32_t kind); // 0 full, 1 partial

    // Lookups shared with the queries
    // A payment method by two-digit number or name, a non-fiscal totalizer by number or
    // name; names match case-insensitively. -1 when not programmed.
    int methodIndex(const std::string &text) const;
    int nonFiscalIndex(const std::string &text) const;
    Cents subtotal() const { return s.doc.kind == Doc::None ? 0 : s.doc.due(); }

private:
    Err canOpen(bool sale) const;
    // New items and entries: refused while the Z is pending.
    Err canAddItem() const;
    // Whether the open document may grow by `more` (what it adds to the GT, or to the day's
    // non-fiscal gross) with the day's and the grand total's fields still holding it.
    Err canGrow(Cents more);
    // Whether a payment keeps the method's day and the day's change within their fields.
    Err canPay(int method, Cents amount);
    Err checkCustomer(const std::string &id, const std::string &name, const std::string &address);
    // Sales documents open the movement day; readings and reports do not.
    void startDocument(Doc kind, bool opensDay = false);
    void printCustomer(const std::string &id, const std::string &name, const std::string &address);
    void print(const std::string &text, bool bold = false);
    void printTitle(const std::string &utf8);
    // Each item's share of the subtotal discount and surcharge (none for cancelled items).
    std::vector<SubtotalShare> settle() const;
    Cents closeCouponTotals(bool cancelled); // what the coupon adds to the GT
    void closeNonFiscalTotals(bool cancelled);
    // Closes the open document (or a one-shot one) and records its row.
    DocRow &endDocument(const std::string &kind, Cents gross, Cents total);
    Err closeLinkedOrReport();
    Err checkItemDoc(bool allowNonFiscal) const;
    // "D"/"A" and "$"/"%" with a value: the discount or surcharge in cents on base, within what
    // an item's (item) or a subtotal's fields hold.
    Err adjustment(const std::string &kind, const std::string &mode, const std::string &value, Cents base,
                   bool item, bool &discount, Cents &amount);
    int32_t nextCoo();
};

} // namespace ecf
