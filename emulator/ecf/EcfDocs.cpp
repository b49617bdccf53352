// Non-fiscal receipts, linked receipts and management reports.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Printable.h"

using printout::spread;
using printout::t;

namespace ecf {

// The customer fields are checked before canOpen, so bad customer data is reported even when a
// document could not open anyway. The receipt takes the next GNF, and that number is shown in its
// header.
Err Ecf::openNonFiscal(const std::string &id, const std::string &name, const std::string &address) {
    if (Err e = checkCustomer(id, name, address); e != Err::None)
        return e;
    if (Err e = canOpen(true); e != Err::None)
        return e;
    startDocument(Doc::NonFiscal, true);
    advance(s.c.gnf);
    printout::header(fx.lines, s, now, "GNF:" + digits(s.c.gnf, 6));
    printCustomer(id, name, address);
    printTitle("NÃO É DOCUMENTO FISCAL");
    printTitle("COMPROVANTE NÃO-FISCAL");
    return Err::None;
}

Err Ecf::nonFiscalEntry(const std::string &totalizer, const std::string &amountText) {
    // The document kind is tested before any value is parsed, so a call made in the wrong document
    // fails on sequence, not on its arguments.
    if (s.doc.kind != Doc::NonFiscal)
        return s.doc.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    const auto amount = parseDecimal(amountText, 2);
    if (totalizer.empty())
        return badParameter("Totalizador: nome programado ou índice 01 a 30");
    if (!amount || *amount <= 0)
        return badParameter("Valor: maior que zero, até 2 decimais");
    if (*amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Valor do recebimento: até 999.999.999,99");
    if (s.doc.phase != Phase::Items)
        return Err::OutOfSequence;
    if (Err e = canAddItem(); e != Err::None)
        return e;
    // The totalizer is resolved by its programmed name or its index; a negative result means no
    // such totalizer is programmed.
    const int k = nonFiscalIndex(totalizer);
    if (k < 0)
        return Err::TotalizerNotProgrammed;
    // The receipt's running total, not only this entry, must stay within the 11-digit amount.
    if (s.doc.live + *amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Total do comprovante: até 999.999.999,99");
    if (Err e = canGrow(*amount); e != Err::None)
        return e;
    if (s.doc.itemCount >= 9999)
        return Err::TableFull;
    Item it;
    it.n = ++s.doc.itemCount;
    it.desc = s.nonFiscal[k].name;
    it.slot = k;
    // The quantity is 1 in thousandths, and the unit price is in thousandths of a unit. An entry
    // of 12,34 (1234 cents) is stored as qty 1000, unit 12340 and gross 1234.
    it.qty = 1000;
    it.unit = *amount * 10;
    it.gross = *amount;
    s.doc.live += it.gross;
    s.doc.gross += it.gross;
    fx.tapeCoo = s.doc.coo;
    print(spread(itemNumber(it.n) + " " + digits(k + 1, 2) + " " + it.desc, money(it.gross)));
    items.push_back(std::move(it));
    // Records the index into items, which is one less than the item number.
    fx.touchedItems.push_back(int32_t(items.size() - 1));
    return Err::None;
}

Err Ecf::openLinked(const std::string &method, const std::string &amountText, const std::string &cooText) {
    if (method.empty())
        return badParameter("Forma de pagamento: nome programado ou índice 01 a 20");
    std::optional<int64_t> coo;
    // An empty COO leaves coo unset and selects the most recent coupon. A COO that does not parse,
    // or that is above the counter's range, is refused.
    if (!cooText.empty() && (!(coo = parseCount(cooText)) || *coo > kMaxCounter))
        return badParameter("COO: de 1 a 999999, vazio para o último cupom");
    std::optional<int64_t> amount;
    if (!amountText.empty() && (!(amount = parseDecimal(amountText, 2)) || *amount <= 0))
        return badParameter("Valor: de 0,01 a 999.999.999,99, vazio para o restante");
    if (Err e = canOpen(true); e != Err::None)
        return e;
    ClosedCoupon *cc = nullptr;
    // The loop keeps the last match. With no COO every entry matches, so cc ends on the last
    // element of s.recent.
    for (auto &r : s.recent)
        if (coo ? r.coo == *coo : true)
            cc = &r;
    if (!cc || cc->cancelled)
        return Err::CouponNotFound;
    const int m = methodIndex(method);
    if (m < 0)
        return Err::MethodNotProgrammed;
    if (!s.methods[m].linked)
        return Err::LinkedNotAllowed;
    Payment *p = nullptr;
    // Picks the first payment in that method that still has an amount not yet linked.
    for (auto &x : cc->payments)
        if (x.method == m && x.amount > x.linked && !p)
            p = &x;
    if (!p)
        return Err::LinkedNotAllowed;
    // An empty amount takes what is left. For example, a payment of 100,00 with 30,00 already
    // linked gives 70,00, and asking for 80,00 is refused.
    const Cents value = amount ? *amount : p->amount - p->linked;
    if (value > p->amount - p->linked)
        return Err::LinkedAmountTooLarge;
    // The coupon's payment is charged with the linked amount before the receipt opens.
    p->linked += value;
    const int32_t couponCoo = cc->coo;
    startDocument(Doc::Linked, true);
    advance(s.c.gnf);
    advance(s.c.cdc, kMaxShortCounter);
    s.doc.linkedCoo = couponCoo;
    s.doc.method = m;
    s.doc.amount = value;
    // These fields keep what the copy and the reversal need. The receipt becomes reversible only
    // once it closes.
    s.lastLinkedCoo = s.doc.coo;
    s.lastLinkedCoupon = couponCoo;
    s.lastLinkedMethod = m;
    s.lastLinkedAmount = value;
    s.lastLinkedReversible = false;
    s.lastLinkedLines.clear();
    printout::header(fx.lines, s, now, "GNF:" + digits(s.c.gnf, 6));
    // Only the body lines after the header are kept, so the copy prints them under its own header.
    const size_t bodyStart = fx.lines.size();
    printTitle("COMPROVANTE CRÉDITO OU DÉBITO");
    print(spread("COO do documento vinculado:", digits(couponCoo, 6)));
    print(spread(s.methods[m].name, money(value)));
    for (size_t i = bodyStart; i < fx.lines.size(); ++i)
        s.lastLinkedLines.push_back(fx.lines[i].text);
    return Err::None;
}

Err Ecf::linkedText(const std::string &text) {
    if (s.doc.kind != Doc::Linked)
        return s.doc.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (text.size() > 618 || !printable(text, true))
        return badParameter("Texto: até 618 caracteres imprimíveis");
    fx.tapeCoo = s.doc.coo;
    const size_t from = fx.lines.size();
    printout::wrap(fx.lines, text);
    // A reversal's text is not stored for copies, and the stored lines stop at 400.
    if (!s.doc.reversal)
        for (size_t i = from; i < fx.lines.size() && s.lastLinkedLines.size() < 400; ++i)
            s.lastLinkedLines.push_back(fx.lines[i].text);
    return Err::None;
}

Err Ecf::closeLinkedOrReport() {
    Document &d = s.doc;
    if (d.kind != Doc::Linked && d.kind != Doc::Report)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    fx.tapeCoo = d.coo;
    const bool linked = d.kind == Doc::Linked;
    const bool reversal = linked && d.reversal;
    // Read before endDocument runs, because the reversal row must name the receipt it cancels.
    const int32_t reversed = s.lastLinkedCoo;
    // A reversal cancels the CCD: a cancelled non-fiscal document of its own kind.
    DocRow &row = endDocument(!linked ? "RG" : reversal ? "NC" : "CC", 0, linked ? d.amount : 0);
    if (reversal) {
        row.refers = reversed;
        fx.cancelledCoo = reversed;
        fx.cancelledKind = "CC";
    }
    // After any close, only a plain linked receipt can be reversed; closing a report or a reversal
    // clears this.
    s.lastLinkedReversible = linked && !reversal;
    return Err::None;
}

Err Ecf::linkedCopy() {
    if (s.lastLinkedCoo == 0)
        return Err::NoLinkedReceipt;
    if (Err e = canOpen(false); e != Err::None)
        return e;
    // Saved and then restored, so that printing a copy does not change whether the receipt can
    // still be reversed.
    const bool reversible = s.lastLinkedReversible;
    // The copy opens no document. It is counted, printed and ended within this one call.
    startDocument(Doc::None);
    // The copy prints as a management report: it counts as one.
    advance(s.c.gnf);
    advance(s.c.grg);
    printout::header(fx.lines, s, now, "GNF:" + digits(s.c.gnf, 6));
    printTitle("SEGUNDA VIA");
    print(spread("COO do comprovante:", digits(s.lastLinkedCoo, 6)));
    for (const auto &l : s.lastLinkedLines)
        print(l);
    endDocument("RG", 0, 0).refers = s.lastLinkedCoo;
    s.lastLinkedReversible = reversible;
    return Err::None;
}

Err Ecf::linkedReversal(const std::string &id, const std::string &name, const std::string &address) {
    if (Err e = checkCustomer(id, name, address); e != Err::None)
        return e;
    if (Err e = canOpen(true); e != Err::None)
        return e;
    if (!s.lastLinkedReversible)
        return Err::NoLinkedReceipt;
    // The amount goes back to the first payment of the coupon in that method that has at least
    // that much linked. If none matches, the reversal still prints.
    for (auto &cc : s.recent)
        if (cc.coo == s.lastLinkedCoupon)
            for (auto &p : cc.payments)
                if (p.method == s.lastLinkedMethod && p.linked >= s.lastLinkedAmount) {
                    p.linked -= s.lastLinkedAmount;
                    break;
                }
    const int32_t reversed = s.lastLinkedCoo;
    startDocument(Doc::Linked, true);
    advance(s.c.gnf);
    // A reversal advances the CCD cancellation count and the NFC count as well as GNF.
    advance(s.c.ccdc, kMaxShortCounter);
    advance(s.c.nfc, kMaxShortCounter);
    s.doc.reversal = true;
    s.doc.linkedCoo = s.lastLinkedCoupon;
    s.doc.method = s.lastLinkedMethod;
    s.doc.amount = s.lastLinkedAmount;
    // The same receipt cannot be reversed twice.
    s.lastLinkedReversible = false;
    printout::header(fx.lines, s, now, "GNF:" + digits(s.c.gnf, 6));
    printCustomer(id, name, address);
    printTitle("ESTORNO DE COMPROVANTE DE CRÉDITO OU DÉBITO");
    print(spread("COO do comprovante estornado:", digits(reversed, 6)));
    print(spread(s.methods[s.doc.method].name, money(s.doc.amount)));
    return Err::None;
}

Err Ecf::openReport(const std::string &index) {
    const auto n = parseCount(index);
    if (!n || *n < 1 || *n > kReports)
        return badParameter("Relatório: índice de 01 a 20");
    // An index within range but with no name is a report that was never programmed.
    if (s.reports[size_t(*n - 1)].name.empty())
        return Err::ReportNotProgrammed;
    if (Err e = canOpen(false); e != Err::None)
        return e;
    startDocument(Doc::Report);
    advance(s.c.gnf);
    advance(s.c.grg);
    // Each report also advances its own usage count.
    advance(s.reports[size_t(*n - 1)].count, kMaxShortCounter);
    s.doc.report = int32_t(*n);
    printout::header(fx.lines, s, now, "GNF:" + digits(s.c.gnf, 6));
    printTitle("NÃO É DOCUMENTO FISCAL");
    printTitle("RELATÓRIO GERENCIAL");
    print(digits(*n, 2) + " " + s.reports[size_t(*n - 1)].name);
    return Err::None;
}

Err Ecf::reportText(const std::string &text) {
    if (s.doc.kind != Doc::Report)
        return s.doc.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (text.size() > 618 || !printable(text, true))
        return badParameter("Texto: até 618 caracteres imprimíveis");
    fx.tapeCoo = s.doc.coo;
    printout::wrap(fx.lines, text);
    return Err::None;
}

Err Ecf::closeReport() {
    // Reports and linked receipts close through the same path, which writes an RG row for a
    // report.
    return closeLinkedOrReport();
}

} // namespace ecf
