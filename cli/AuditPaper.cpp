/*
 * Audits the documents of every day in turn against their own records, their printed paper and the
 * working memory's counters, and fills four Check objects that auditPaper returns in the order
 * sums, paper, sequence, takings. For each reduction from 1 to one past the last CRZ, readDay
 * loads that day's documents, items, payments and tape lines into a Day, keyed by COO. ownSums,
 * documentPaper, zPaper, the Sequence tracker and dayTakings then read that Day and only append
 * findings. The last COO and the last CCF carry over from one day to the next, so the documents
 * are visited in COO order, day by day. A failed read stops the audit and puts the same finding in
 * all four checks.
 */
#include "cli/AuditPaper.h"

#include "cli/Cli.h"

#include "emulator/model/Limits.h"
#include "emulator/model/Money.h"
#include "emulator/printout/Paper.h"
#include "emulator/readings/Readings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <map>

namespace cli {
namespace {

using ecf::Cents;
using memory::DocRecord;
using memory::ItemRecord;
using memory::PaymentRecord;
using memory::TapeLine;
using printout::spread;

std::string brl(Cents c) {
    return "R$ " + ecf::money(c);
}

// Trims spaces at both ends before converting, so a padded printed line is quoted in a finding
// without its column padding; an all-space line becomes empty.
std::string utf8Line(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    const size_t first = s.find_first_not_of(' ');
    return utf8(first == std::string::npos ? s : s.substr(first));
}

// Only a coupon's name carries its CCF; a kind other than CF, CN or RZ is named by its raw kind
// code.
std::string docName(const DocRecord &d) {
    const std::string coo = " COO " + ecf::digits(d.coo, 6);
    if (d.kind == "CF")
        return "cupom fiscal" + coo + " (CCF " + ecf::digits(d.ccf, 6) + ")";
    if (d.kind == "CN")
        return "comprovante não fiscal" + coo;
    if (d.kind == "RZ")
        return "redução Z" + coo;
    return "documento " + d.kind + coo;
}

// A day's documents with their items, payments and paper, each by COO (one document per COO in
// a day).
struct Day {
    std::string name;
    // The CRZ of the Z that closes this day; the open day uses one past the last CRZ.
    int32_t reduction = 0;
    const ecf::ZRecord *z = nullptr; // null for the day still open, or a Z missing or unreadable
    bool open = false;
    std::vector<DocRecord> docs; // by COO
    // Keyed by COO, with each vector in the order the store delivered it.
    std::map<int32_t, std::vector<ItemRecord>> items;
    std::map<int32_t, std::vector<PaymentRecord>> payments;
    std::map<int32_t, std::vector<std::string>> paper;
};

// Runs four reads over the same day range and chains them with &&, so the first failure skips the
// remaining reads and returns false. The caller then reports store.lastError(). Items are read
// only for CF and CN. Tape lines are fetched over the span from the lowest to the highest COO of
// the day's documents, so a day with no documents reads no tape.
bool readDay(memory::Store &store, Day &day) {
    const memory::DocRange range = memory::DocRange::day(day.reduction);
    bool ok = store.documents(range, memory::Store::Order::Coo, [&](const DocRecord &d) {
        day.docs.push_back(d);
        return true;
    });
    for (const char *kind : {"CF", "CN"})
        ok = ok && store.items(range, kind, [&](const ItemRecord &i) {
            day.items[i.coo].push_back(i);
            return true;
        });
    ok = ok && store.payments(range, [&](const PaymentRecord &p) {
        day.payments[p.coo].push_back(p);
        return true;
    });
    if (ok && !day.docs.empty()) {
        // low starts at the largest int so the first COO replaces it.
        int32_t low = INT32_MAX, high = 0;
        for (const auto &d : day.docs)
            low = std::min(low, d.coo), high = std::max(high, d.coo);
        ok = store.forEachTapeLine(memory::Store::Span::Coos, low, high, [&](const TapeLine &l) {
            day.paper[l.coo].push_back(l.text);
            return true;
        });
    }
    return ok;
}

// Returns a reference to a shared empty vector when the COO has no records, so callers can loop
// without inserting into the const map. Because it is static, the reference stays valid.
template <typename T> const std::vector<T> &of(const std::map<int32_t, std::vector<T>> &m, int32_t coo) {
    static const std::vector<T> none;
    const auto it = m.find(coo);
    return it == m.end() ? none : it->second;
}

// A document's own sums: its items, their shares of the subtotal's adjustments, its total, its
// payments and change.
void ownSums(Check &c, const DocRecord &d, const std::vector<ItemRecord> &items,
             const std::vector<PaymentRecord> &payments) {
    // Only coupons and non-fiscal receipts get these checks; a Z or any other kind returns with no
    // finding.
    if (d.kind != "CF" && d.kind != "CN")
        return;
    const std::string name = docName(d);
    // live sums the net of items that are not cancelled, gross sums every item's gross plus its
    // surcharge, and the shares sum each item's part of the subtotal adjustments.
    Cents live = 0, discShares = 0, surchShares = 0, gross = 0;
    for (const ItemRecord &r : items) {
        const ecf::Item &it = r.item;
        // unit keeps one more decimal than money, so dividing by ten drops the third decimal in
        // the quoted price; the expected value is recomputed with the record's truncation flag.
        if (d.kind == "CF" && it.gross != ecf::itemValue(it.qty, it.unit, r.truncated))
            c.find(name + ": o item " + ecf::itemNumber(it.n) + " vale " + brl(it.gross) + ", mas " +
                   ecf::quantity(it.qty) + " × " + ecf::money(it.unit / 10) + " dá " +
                   brl(ecf::itemValue(it.qty, it.unit, r.truncated)));
        // This is added before the cancelled test, so cancelled items still count in the gross
        // sale compared further down.
        gross += it.gross + it.surch;
        if (it.cancelled)
            continue;
        live += it.net();
        discShares += r.share.disc;
        surchShares += r.share.surch;
    }
    if (live != d.subtotal)
        c.find(name + ": os itens somam " + brl(live) + " e o subtotal registrado é " + brl(d.subtotal));
    if (discShares != d.disc || surchShares != d.surch)
        c.find(name + ": o desconto e o acréscimo no subtotal (" + brl(d.disc) + ", " + brl(d.surch) +
               ") diferem das partes repartidas entre os itens (" + brl(discShares) + ", " +
               brl(surchShares) + ")");
    // For example, a subtotal of 100,00 with a 5,00 discount and a 2,00 surcharge is due 97,00.
    const Cents due = d.subtotal - d.disc + d.surch;
    // A document cancelled while open ends at zero; a coupon cancelled after it closed keeps its total.
    if (d.total != due && !(d.cancelled && d.total == 0))
        c.find(name + ": o total registrado é " + brl(d.total) + ", mas subtotal " + brl(d.subtotal) +
               " − desconto " + brl(d.disc) + " + acréscimo " + brl(d.surch) + " dá " + brl(due));
    if (d.kind == "CF" && d.gross != gross + d.surch)
        c.find(name + ": a venda bruta registrada é " + brl(d.gross) + ", mas os itens e acréscimos dão " +
               brl(gross + d.surch));
    // A cancelled document gets no payment check.
    if (d.cancelled)
        return;
    Cents paid = 0;
    for (const PaymentRecord &p : payments)
        paid += p.amount;
    // Payments must reach the total, and only the last payment may cross it. With a total of
    // 50,00, payments of 30,00 then 40,00 pass, since 70,00 − 40,00 = 30,00 is under 50,00 and the
    // change is 20,00. Payments of 60,00 then 10,00 are a finding.
    if (paid < d.total)
        c.find(name + ": os pagamentos somam " + brl(paid) + ", menos que o total " + brl(d.total));
    else if (!payments.empty() && paid - payments.back().amount >= d.total)
        c.find(name + ": pago além do total antes do último pagamento (troco de " + brl(paid - d.total) +
               ")");
}

// Where the paper does not show what the records say: the line the printer would have printed,
// and what the paper has in its place (a line of the same label) if anything.
class Paper {
public:
    // Only a reference to the lines is kept, so the vector must outlive the Paper; findings go to
    // c.
    Paper(Check &c, std::string name, const std::vector<std::string> &lines)
        : c_(c), name_(std::move(name)), lines_(lines) {}
    // Matches a whole line exactly, padding included.
    bool has(const std::string &line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    // Passes if any accepted shape is printed. Otherwise it quotes the first line that starts with
    // label as what was printed in its place, or reports that nothing was printed. rfind(label, 0)
    // == 0 is a prefix test.
    void expect(const std::vector<std::string> &anyOf, const std::string &label, const std::string &what) {
        for (const auto &l : anyOf)
            if (has(l))
                return;
        for (const auto &l : lines_)
            if (l.rfind(label, 0) == 0) {
                c_.find(name_ + ": " + what + ", mas o papel imprimiu \"" + utf8Line(l) + "\"");
                return;
            }
        c_.find(name_ + ": " + what + ", que o papel não imprimiu");
    }

private:
    Check &c_;
    std::string name_;
    const std::vector<std::string> &lines_;
};

// Builds the exact lines the printer would print for each item, adjustment, total, payment and
// change, and asks Paper to find them among the document's lines. The sale and adjustment lines of
// items are checked only on coupons, while cancellation lines are checked on both kinds.
void documentPaper(Check &c, const ecf::State &s, const DocRecord &d, const std::vector<ItemRecord> &items,
                   const std::vector<PaymentRecord> &payments, const std::vector<std::string> &lines) {
    if ((d.kind != "CF" && d.kind != "CN") || lines.empty())
        return; // a document without paper is the tape check's finding
    Paper paper(c, docName(d), lines);
    using printout::t;
    for (const ItemRecord &r : items) {
        const ecf::Item &it = r.item;
        const std::string n = ecf::itemNumber(it.n);
        if (d.kind == "CF") {
            // The unit price as sold: with two decimals, or three.
            const std::string left = "    " + ecf::quantity(it.qty) + "UNx";
            const std::string label = " " + printout::slotLabel(s, it.slot);
            // The first shape prints the unit price with three decimals: unit 12345 gives
            // money(1234) plus "5", that is "12,345". When the last digit is zero, the two-decimal
            // form "12,34" of unit 12340 is accepted as well.
            std::vector<std::string> shapes = {
                spread(left + ecf::money(it.unit / 10) + std::to_string(it.unit % 10) + label,
                       ecf::money(it.gross))};
            if (it.unit % 10 == 0)
                shapes.push_back(spread(left + ecf::money(it.unit / 10) + label, ecf::money(it.gross)));
            paper.expect(shapes, left, "o item " + n + " vale " + brl(it.gross));
            // Two layouts of the item discount are accepted; a mismatch is quoted by the second
            // layout's label.
            if (it.disc)
                paper.expect({spread(t("    desconto sobre item"), "-" + ecf::money(it.disc)),
                              spread(t("desconto item ") + n, "-" + ecf::money(it.disc))},
                             t("desconto item ") + n, "o desconto do item " + n + " é " + brl(it.disc));
            if (it.surch)
                paper.expect({spread(t("acréscimo item ") + n, "+" + ecf::money(it.surch))},
                             t("acréscimo item ") + n, "o acréscimo do item " + n + " é " + brl(it.surch));
        }
        // Cancelled at what it was worth after its own discount and surcharge.
        const Cents worth = it.gross - it.disc + it.surch;
        // Checked on both coupons and receipts.
        if (it.cancelled)
            paper.expect({spread("cancelamento item " + n, "-" + ecf::money(worth))},
                         "cancelamento item " + n, "o item " + n + " foi cancelado por " + brl(worth));
    }
    if (d.disc)
        paper.expect({spread(t("desconto subtotal"), "-" + ecf::money(d.disc))}, t("desconto subtotal"),
                     "o desconto no subtotal é " + brl(d.disc));
    if (d.surch)
        paper.expect({spread(t("acréscimo subtotal"), "+" + ecf::money(d.surch))}, t("acréscimo subtotal"),
                     "o acréscimo no subtotal é " + brl(d.surch));
    if (d.total == 0)
        return; // cancelled before it was totalled
    paper.expect({spread("TOTAL R$", ecf::money(d.total))}, "TOTAL R$",
                 "o total registrado é " + brl(d.total));
    Cents paid = 0;
    for (const PaymentRecord &p : payments) {
        paid += p.amount;
        // Each payment is found by its method name, which also serves as the label for a mismatch.
        paper.expect({spread(p.name, ecf::money(p.amount))}, p.name,
                     "o pagamento em " + utf8(p.name) + " é de " + brl(p.amount));
    }
    // A change line is expected only when the payments exceed the total.
    if (paid > d.total)
        paper.expect({spread("TROCO R$", ecf::money(paid - d.total))}, "TROCO R$",
                     "o troco é de " + brl(paid - d.total));
}

// A printed line's label: all but its value at the right.
std::string labelOf(const std::string &line) {
    // "TOTAL R$      12,50   " becomes "TOTAL R$": trailing spaces go, the value after the last
    // space is cut off, and the padding before it goes too. A line with no space has an empty
    // label.
    std::string l = line;
    while (!l.empty() && l.back() == ' ')
        l.pop_back();
    const size_t cut = l.find_last_of(' ');
    l = cut == std::string::npos ? std::string() : l.substr(0, cut);
    while (!l.empty() && l.back() == ' ')
        l.pop_back();
    return l;
}

// The Z's paper against its record: each figure of the day's position as the record gives it.
void zPaper(Check &c, const ecf::State &s, const Day &day, const DocRecord &rz) {
    // A Z with no paper lines has nothing to compare here.
    const auto &lines = of(day.paper, rz.coo);
    if (lines.empty())
        return;
    // The day's position is regenerated from the Z record and the printed lines are indexed by
    // label. When labels repeat, emplace keeps the first line.
    printout::Lines figures;
    readings::dayPosition(figures, s, *day.z);
    std::map<std::string, std::string> printed;
    for (const auto &l : lines)
        printed.emplace(labelOf(l), l);
    const std::string name = "Z nº " + std::to_string(day.z->crz);
    for (const auto &f : figures) {
        const std::string &text = f.text;
        // Only figures ending in a digit are compared, and one printed exactly as regenerated is
        // skipped.
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.back())) ||
            std::find(lines.begin(), lines.end(), text) != lines.end())
            continue;
        const auto it = printed.find(labelOf(text));
        if (it != printed.end())
            c.find(name + ": a memória fiscal dá \"" + utf8Line(text) + "\", mas o papel imprimiu \"" +
                   utf8Line(it->second) + "\"");
        else if (text.find_last_not_of("0,. ") != std::string::npos &&
                 std::isdigit(static_cast<unsigned char>(text[text.find_last_not_of("0,. ")])))
            c.find(name + ": a memória fiscal dá \"" + utf8Line(text) + "\", que o papel não imprimiu");
    }
}

// COOs run on by one with no gap (wrapping after 999999) through every day's documents.
struct Sequence {
    Check &c;
    int32_t last = 0;
    // With last 0 it expects 1, and with last at kMaxCounter it wraps to 1. A repeat is reported
    // as a duplicate, and a jump from 10 to 14 reports "COO 000011 a 000013 sem documento". last
    // always moves on, so one gap gives one finding.
    void next(int32_t coo, const std::string &what) {
        const int32_t expected = last % ecf::kMaxCounter + 1;
        if (coo != expected)
            c.find(coo == last ? "COO " + ecf::digits(coo, 6) + " repetido (" + what + ")"
                               : "COO " + ecf::digits(expected, 6) +
                                     (coo == expected + 1 ? "" : " a " + ecf::digits(coo - 1, 6)) +
                                     " sem documento: depois do " + ecf::digits(last, 6) + " vem o " +
                                     ecf::digits(coo, 6) + " (" + what + ")");
        last = coo;
    }
};

// The day's non-fiscal totals and takings by payment method against its documents.
void dayTakings(Check &c, const Day &day, const ecf::State &s) {
    if (!day.z && !day.open)
        return; // nothing to hold its documents against: the fiscal memory check names the Z
    // Both are summed from the day's CF and CN documents that are not cancelled.
    std::array<Cents, ecf::kNonFiscal> nf{};
    std::array<Cents, ecf::kMethods> methods{};
    for (const DocRecord &d : day.docs) {
        if (d.cancelled || (d.kind != "CF" && d.kind != "CN"))
            continue;
        // A receipt's items that are not cancelled and have a slot in range add their sold value
        // to that non-fiscal total.
        if (d.kind == "CN")
            for (const ItemRecord &r : of(day.items, d.coo))
                if (!r.item.cancelled && r.item.slot >= 0 && r.item.slot < ecf::kNonFiscal)
                    nf[size_t(r.item.slot)] += r.sold();
        // Methods are numbered from 1; a number out of range adds to nothing.
        for (const PaymentRecord &p : of(day.payments, d.coo))
            if (p.method >= 1 && p.method <= ecf::kMethods)
                methods[size_t(p.method - 1)] += p.amount;
    }
    for (int k = 0; k < ecf::kNonFiscal; ++k) {
        // A closed day is held against its Z's figures, and the open day against the working
        // memory's day counters.
        const Cents kept = day.z ? day.z->nf[size_t(k)] : s.nonFiscal[size_t(k)].day;
        if (kept != nf[size_t(k)])
            c.find(day.name + ": o totalizador não fiscal " + ecf::digits(k + 1, 2) + " (" +
                   utf8(s.nonFiscal[size_t(k)].name) + ") tem " + brl(kept) + " e os comprovantes somam " +
                   brl(nf[size_t(k)]));
    }
    for (int m = 0; m < ecf::kMethods; ++m) {
        const Cents kept = day.z ? day.z->methods[size_t(m)] : s.methods[size_t(m)].day;
        if (kept != methods[size_t(m)])
            c.find(day.name + ": o meio de pagamento " + ecf::digits(m + 1, 2) + " (" +
                   utf8(s.methods[size_t(m)].name) + ") tem " + brl(kept) + " e os documentos somam " +
                   brl(methods[size_t(m)]));
    }
}

} // namespace

std::vector<Check> auditPaper(memory::Store &store, const ecf::State &s,
                              const std::vector<memory::Store::ZEntry> &zs) {
    Check sums{"documentos", "Cada documento: itens, ajustes, total, pagamentos e troco", "", {}, 0};
    Check paper{
        "papel", "O papel impresso contra os registros: itens, totais, pagamentos e reduções Z", "", {}, 0};
    Check sequence{"sequencias", "COO e CCF em sequência, sem documento faltando", "", {}, 0};
    Check takings{"nao_fiscais",
                  "Totalizadores não fiscais e meios de pagamento de cada dia contra os seus documentos",
                  "",
                  {},
                  0};
    // coos holds a reference to sequence, so its findings land in that check.
    Sequence coos{sequence};
    int32_t lastCcf = 0;
    int64_t docs = 0;
    // Copies the four checks as they stand when called, so an early return carries the findings
    // made so far.
    auto audited = [&] { return std::vector<Check>{sums, paper, sequence, takings}; };
    // Every day by the Z that closes it, whether its Z is kept or not, then the open one; each
    // read, checked and let go in turn.
    std::map<int32_t, const memory::Store::ZEntry *> kept;
    // If two entries share a CRZ, the later one wins.
    for (const auto &e : zs)
        kept[e.crz] = &e;
    int32_t dayCount = 0;
    // With CRZ 3, days 1 to 3 are closed and day 4 is the open one. A CRZ without an entry still
    // gets its day, with z left null.
    for (int32_t reduction = 1; reduction <= s.c.crz + 1; ++reduction) {
        Day day;
        day.reduction = reduction;
        day.open = reduction == s.c.crz + 1;
        const auto z = kept.find(reduction);
        if (day.open)
            day.name = s.movementDate ? "dia aberto (" + ecf::dmy(s.movementDate) + ")" : "dia corrente";
        else
            day.name = "dia do Z nº " + std::to_string(reduction);
        // Only a readable Z is compared; otherwise z stays null and dayTakings skips the closed
        // day.
        if (!day.open && z != kept.end() && z->second->readable) {
            day.z = &z->second->z;
            day.name += " (" + ecf::dmy(z->second->movement) + ")";
        }
        ++dayCount;
        // A read failure becomes one finding in each check and ends the audit.
        if (!readDay(store, day)) {
            for (Check *k : {&sums, &paper, &sequence, &takings})
                k->find("documentos ilegíveis: " + store.lastError());
            return audited();
        }
        bool reduced = false;
        for (const DocRecord &d : day.docs) {
            ++docs;
            ownSums(sums, d, of(day.items, d.coo), of(day.payments, d.coo));
            documentPaper(paper, s, d, of(day.items, d.coo), of(day.payments, d.coo), of(day.paper, d.coo));
            coos.next(d.coo, docName(d));
            if (d.kind == "CF") {
                // Only coupons advance the CCF, wrapping like the COO.
                if (d.ccf != lastCcf % ecf::kMaxCounter + 1)
                    sequence.find(docName(d) + " depois do CCF " + ecf::digits(lastCcf, 6));
                lastCcf = d.ccf;
            }
            // The reduction document must end the day at the COO and CCF its Z stored.
            if (d.kind == "RZ" && day.z) {
                reduced = true;
                zPaper(paper, s, day, d);
                if (d.coo != day.z->coo || d.ccf != day.z->ccf)
                    sequence.find("Z nº " + std::to_string(day.z->crz) +
                                  ": a memória fiscal termina no COO " + ecf::digits(day.z->coo, 6) +
                                  " e CCF " + ecf::digits(day.z->ccf, 6) + ", a sua redução tem COO " +
                                  ecf::digits(d.coo, 6) + " e CCF " + ecf::digits(d.ccf, 6));
            }
        }
        if (day.z && !reduced)
            sequence.find("Z nº " + std::to_string(day.z->crz) + " sem o documento da sua redução");
        dayTakings(takings, day, s);
    }
    // An open document already holds its COO, so it continues the sequence.
    if (s.doc.kind != ecf::Doc::None)
        coos.next(s.doc.coo, "documento aberto");
    // The working COO must equal the last one seen; both at zero is an empty memory.
    if (s.c.coo != coos.last && !(s.c.coo == 0 && coos.last == 0))
        sequence.find("a memória de trabalho está no COO " + ecf::digits(s.c.coo, 6) +
                      " e o último documento tem COO " + ecf::digits(coos.last, 6));
    // While a coupon is open, the working CCF may be one ahead, for example 42 after a last closed
    // coupon of 41.
    if (s.c.ccf != lastCcf && !(s.doc.kind == ecf::Doc::Coupon && s.c.ccf == lastCcf % ecf::kMaxCounter + 1))
        sequence.find("a memória de trabalho está no CCF " + ecf::digits(s.c.ccf, 6) +
                      " e o último cupom tem CCF " + ecf::digits(lastCcf, 6));
    // The same note is shared by all four checks.
    const std::string note = std::to_string(docs) + " documentos em " + std::to_string(dayCount) +
                             (dayCount == 1 ? " dia" : " dias");
    sums.note = paper.note = sequence.note = takings.note = note;
    return audited();
}

} // namespace cli
