/*
 * Audits a printer's memory inside one read transaction and returns a list of Checks, each with
 * its findings and a short note of what it examined. audit loads the working state and every Z
 * entry of the fiscal memory once, then hands them to each check, which reads further from the
 * store as it needs to. If either load fails, a single failing Check stands in for all the others.
 * Findings go through Check::find, which keeps only the first ones and counts the rest.
 */
#include "cli/Audit.h"

#include "cli/AuditPaper.h"
#include "cli/KeyCheck.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Validate.h"

#include <climits>
#include <map>
#include <set>

namespace cli {
namespace {

// A damaged memory can hold thousands of the same fault: the first ones say what it is.
constexpr size_t kListed = 20;

std::string z(int32_t crz) {
    return "Z nº " + std::to_string(crz);
}

std::string brl(ecf::Cents c) {
    return "R$ " + ecf::money(c);
}

std::string date(int32_t yyyymmdd) {
    return ecf::dmy(yyyymmdd);
}

using Entries = std::vector<memory::Store::ZEntry>;

// Walks the Z entries in stored order, expecting CRZ 1, 2, 3 and so on. After a mismatch, the
// expectation restarts from the entry seen, so one gap gives one finding, not one per later entry.
// For example, entries 1, 2, 4, 5 report only the 4.
Check fiscalMemory(memory::Store &store, const ecf::State &s, const Entries &zs) {
    Check c{"memoria_fiscal", "Memória fiscal: reduções Z em ordem e só acrescidas", "", {}, 0};
    // Tried, not looked up by name: triggers of the right names that never fire guard nothing.
    bool updateRefused = false, deleteRefused = false;
    // A false return means the protection could not be tried at all. Otherwise the two flags say
    // which of update and delete the fiscal memory refused.
    if (!store.fiscalMemoryRefuses(updateRefused, deleteRefused))
        c.find("não foi possível pôr à prova a proteção da memória fiscal: " + store.lastError());
    else if (!updateRefused || !deleteRefused)
        c.find(std::string("a memória fiscal aceita ") +
               (!updateRefused && !deleteRefused ? "alteração e exclusão"
                : !updateRefused                 ? "alteração"
                                                 : "exclusão") +
               " de um Z: falta a sua proteção de só acréscimo");
    int32_t expected = 1;
    const memory::Store::ZEntry *previous = nullptr;
    for (const auto &e : zs) {
        if (e.crz != expected)
            c.find(z(e.crz) + " gravado onde se esperava o " + z(expected) + " (fora de ordem ou faltando)");
        expected = e.crz + 1;
        // An unreadable entry still takes part in the order and movement-date checks. Only the
        // emission-time comparison needs both entries readable.
        if (!e.readable)
            c.find(z(e.crz) + " ilegível (" + e.why + ")");
        // Movement dates must strictly increase: two Zs on the same day are reported.
        if (previous && e.movement <= previous->movement)
            c.find(z(e.crz) + " com movimento de " + date(e.movement) + ", não depois do " +
                   z(previous->crz) + " (" + date(previous->movement) + ")");
        if (previous && e.readable && previous->readable && e.z.emitted < previous->z.emitted)
            c.find(z(e.crz) + " emitido antes do " + z(previous->crz));
        previous = &e;
    }
    // The count is the last entry's CRZ, not the number of entries. The working memory's last Z is
    // compared only when the counts agree.
    const int32_t count = zs.empty() ? 0 : zs.back().crz;
    if (s.c.crz != count)
        c.find("a memória de trabalho conta " + std::to_string(s.c.crz) +
               " reduções Z (CRZ) e a memória fiscal " +
               (zs.empty() ? "não tem nenhuma" : "termina no " + z(count)));
    else if (previous && previous->readable && s.hasZ && !(s.lastZ == previous->z))
        c.find("o último Z da memória de trabalho difere do " + z(previous->crz) + " da memória fiscal");
    c.note = std::to_string(zs.size()) + (zs.size() == 1 ? " redução Z" : " reduções Z");
    return c;
}

// Each readable Z must equal the previous GT plus its own gross sale. For example, a GT of
// 1,000.00 plus a sale of 250.00 must give 1,250.00. previous moves on even past an unreadable
// entry, so the entry after an unreadable one is skipped as well.
Check grandTotal(const ecf::State &s, const Entries &zs) {
    Check c{"grande_total", "Grande total (GT) contra as reduções Z", "", {}, 0};
    const memory::Store::ZEntry *previous = nullptr;
    for (const auto &e : zs) {
        if (e.readable && previous && previous->readable && previous->z.gt + e.z.grossSale != e.z.gt)
            c.find(z(e.crz) + ": GT de " + brl(e.z.gt) + ", mas o GT do " + z(previous->crz) + " (" +
                   brl(previous->z.gt) + ") mais a venda bruta (" + brl(e.z.grossSale) + ") dá " +
                   brl(previous->z.gt + e.z.grossSale));
        previous = &e;
    }
    // The day now open must start from the GT of the last Z.
    if (previous && previous->readable && s.gtDayStart != previous->z.gt)
        c.find("o GT do início do dia (" + brl(s.gtDayStart) + ") difere do GT do " + z(previous->crz) +
               " (" + brl(previous->z.gt) + ")");
    // Each why lives only inside its own if, so the two tests never share a message.
    if (std::string why; !ecf::booksBalance(s, why))
        c.find("os totalizadores do dia não fecham com o GT (" + why + ")");
    if (std::string why; !ecf::withinFields(s, why))
        c.find("valores do dia além dos campos dos arquivos fiscais (" + why + ")");
    c.note = "GT " + brl(s.gt);
    return c;
}

// What the coupons of one day add to the GT and to each tax totalizer.
struct DayBooks {
    ecf::Cents gross = 0;
    // Sold amounts keyed by tax slot. A slot with no items is absent and reads as zero in
    // compareDay.
    std::map<int, ecf::Cents> slots;
    int coupons = 0;
};

// Sums one day, named by the CRZ its reduction has or will have. gross adds each document's gross.
// The slots take only items read with "CF" whose document is not cancelled and whose slot is in
// 0..kSlots-1. The && skips the items pass when the documents pass fails. A false result means the
// store could not be read.
bool dayBooks(memory::Store &store, int32_t reduction, DayBooks &b) {
    const memory::DocRange day = memory::DocRange::day(reduction);
    return store.documents(day, memory::Store::Order::CouponsByCcf, [&](const memory::DocRecord &d) {
        b.gross += d.gross;
        ++b.coupons;
        return true;
    }) && store.items(day, "CF", [&](const memory::ItemRecord &r) {
        if (!r.docCancelled && r.item.slot >= 0 && r.item.slot < ecf::kSlots)
            b.slots[r.item.slot] += r.sold();
        return true;
    });
}

// Every slot from 0 to kSlots-1 is compared. This reports both a totalizer holding an amount with
// no items and items whose totalizer is zero.
void compareDay(Check &c, const ecf::State &s, const std::string &day, const DayBooks &b,
                ecf::Cents grossSale, const ecf::Totals &t) {
    if (b.gross != grossSale)
        c.find(day + ": os cupons somam " + brl(b.gross) + " e a venda bruta é " + brl(grossSale));
    for (int slot = 0; slot < ecf::kSlots; ++slot) {
        const auto it = b.slots.find(slot);
        const ecf::Cents sold = it == b.slots.end() ? 0 : it->second;
        if (sold != t.slot[size_t(slot)])
            c.find(day + ": os itens do totalizador " + ecf::totalizerCode(s, slot) + " somam " + brl(sold) +
                   " e o totalizador tem " + brl(t.slot[size_t(slot)]));
    }
}

// Unreadable Z entries are skipped and left out of the day count. The first read failure ends the
// check, keeping the findings made so far.
Check dayTotals(memory::Store &store, const ecf::State &s, const Entries &zs) {
    Check c{"totalizadores", "Totalizadores de cada dia contra os seus documentos", "", {}, 0};
    int days = 0;
    for (const auto &e : zs) {
        if (!e.readable)
            continue;
        DayBooks b;
        if (!dayBooks(store, e.crz, b)) {
            c.find("documentos ilegíveis: " + store.lastError());
            return c;
        }
        compareDay(c, s, "dia do " + z(e.crz) + " (" + date(e.movement) + ")", b, e.z.grossSale, e.z.totals);
        ++days;
    }
    DayBooks open;
    // The open day is reduction s.c.crz + 1. Its gross is what the GT grew since the day started:
    // for example, a GT of 1,500.00 with a day start of 1,250.00 means its coupons must sum to
    // 250.00.
    if (!dayBooks(store, s.c.crz + 1, open)) {
        c.find("documentos ilegíveis: " + store.lastError());
        return c;
    }
    compareDay(c, s, s.movementDate ? "dia aberto (" + date(s.movementDate) + ")" : "dia corrente", open,
               s.gt - s.gtDayStart, s.t);
    c.note = std::to_string(days) + (days == 1 ? " dia reduzido" : " dias reduzidos") + " e o dia corrente";
    return c;
}

// Cross-checks by COO in both directions: each document must have tape lines, and each COO on the
// tape must belong to a document.
Check tape(memory::Store &store, const ecf::State &s) {
    Check c{"fita", "Fita-detalhe contra os documentos", "", {}, 0};
    std::map<int32_t, int64_t> lines;
    if (!store.tapeCoos(lines)) {
        c.find("fita-detalhe ilegível: " + store.lastError());
        return c;
    }
    // COO 0, the current COO counter and the open document's COO are counted as documented in
    // advance. Their tape lines are therefore not reported, even when no stored document has them.
    std::set<int32_t> documented = {0, s.c.coo, s.doc.coo};
    int64_t docs = 0;
    const bool read = store.documents(memory::DocRange::coos(0, INT32_MAX), memory::Store::Order::Coo,
                                      [&](const memory::DocRecord &d) {
                                          ++docs;
                                          documented.insert(d.coo);
                                          if (!lines.count(d.coo))
                                              c.find("documento " + d.kind + " de COO " +
                                                     ecf::digits(d.coo, 6) + " sem linhas na fita-detalhe");
                                          return true;
                                      });
    if (!read)
        c.find("documentos ilegíveis: " + store.lastError());
    for (const auto &[coo, n] : lines)
        if (!documented.count(coo))
            c.find(std::to_string(n) + " linha(s) da fita-detalhe com COO " + ecf::digits(coo, 6) +
                   ", de nenhum documento");
    // A nonzero back is the first line whose date is earlier than the one before it.
    int64_t back = 0;
    if (!store.tapeOutOfOrder(back))
        c.find("fita-detalhe ilegível: " + store.lastError());
    else if (back)
        c.find("a linha " + std::to_string(back) +
               " da fita-detalhe tem data anterior à da linha antes dela");
    int64_t total = 0;
    for (const auto &[coo, n] : lines)
        total += n;
    c.note = std::to_string(docs) + " documentos, " + std::to_string(total) + " linhas";
    return c;
}

// Each counter must lie within 0 and its width's maximum, in the working memory and in every
// stored document. For example, a CRZ above kMaxReductions or any negative counter is reported
// with where it was found.
Check counters(memory::Store &store, const ecf::State &s) {
    Check c{"contadores", "Contadores dentro das suas larguras", "", {}, 0};
    auto within = [&](const std::string &where, const char *name, int64_t v, int64_t max) {
        if (v < 0 || v > max)
            c.find(where + ": " + name + " " + std::to_string(v) + " fora da largura (até " +
                   std::to_string(max) + ")");
    };
    const ecf::Counters &k = s.c;
    const std::string mt = "memória de trabalho";
    // The first std::pair fixes the element type of the braced list, and each later entry is
    // converted to it.
    for (const auto &[name, v] : {std::pair{"COO", k.coo},
                                  {"CCF", k.ccf},
                                  {"GNF", k.gnf},
                                  {"GRG", k.grg},
                                  {"CFD", k.cfd},
                                  {"CRO", k.cro}})
        within(mt, name, v, ecf::kMaxCounter);
    for (const auto &[name, v] : {std::pair{"CDC", k.cdc}, {"CFC", k.cfc}, {"NFC", k.nfc}, {"CCDC", k.ccdc}})
        within(mt, name, v, ecf::kMaxShortCounter);
    within(mt, "CRZ", k.crz, ecf::kMaxReductions);
    for (const auto &n : s.nonFiscal)
        within(mt, "CON", n.count, ecf::kMaxShortCounter);
    for (const auto &r : s.reports)
        within(mt, "CER", r.count, ecf::kMaxShortCounter);
    int64_t docs = 0;
    const bool read = store.documents(
        memory::DocRange::coos(0, INT32_MAX), memory::Store::Order::Coo, [&](const memory::DocRecord &d) {
            ++docs;
            const std::string where = "documento " + d.kind + " de COO " + std::to_string(d.coo);
            within(where, "COO", d.coo, ecf::kMaxCounter);
            within(where, "CCF", d.ccf, ecf::kMaxCounter);
            within(where, "GNF", d.gnf, ecf::kMaxCounter);
            within(where, "GRG", d.grg, ecf::kMaxCounter);
            within(where, "CDC", d.cdc, ecf::kMaxShortCounter);
            within(where, "CRZ", d.crz, ecf::kMaxReductions);
            return true;
        });
    if (!read)
        c.find("documentos ilegíveis: " + store.lastError());
    c.note = "memória de trabalho e " + std::to_string(docs) + " documentos";
    return c;
}

// A memory without a key passes with a note. Failing to read the key is a finding.
Check signingKey(memory::Store &store) {
    Check c{"chave", "Chave de assinatura inteira e igual à sua metade pública", "", {}, 0};
    bool found = false;
    memory::KeyPair key;
    if (!store.signingKey(found, key)) {
        c.find("chave ilegível: " + store.lastError());
        return c;
    }
    if (!found) {
        c.note = "a memória ainda não tem chave (é feita no primeiro arquivo assinado)";
        return c;
    }
    // Exactly one finding at most, one per KeyFault. The note is set to present even when a fault
    // was found.
    switch (files::checkKeyPair(key)) {
    case files::KeyFault::PrivateUnreadable:
        c.find("a metade privada da chave está incompleta ou ilegível");
        break;
    case files::KeyFault::PublicUnreadable:
        c.find("a metade pública da chave está incompleta ou ilegível");
        break;
    case files::KeyFault::Mismatch:
        c.find("a metade pública não é a da chave privada: os arquivos assinados não seriam conferidos");
        break;
    case files::KeyFault::None:
        break;
    }
    c.note = "chave presente";
    return c;
}

} // namespace

// Keeps at most kListed texts, and each further finding only increments unlisted. So 5,000
// findings list 20 and count 4,980.
void Check::find(std::string what) {
    if (findings.size() < kListed)
        findings.push_back(std::move(what));
    else
        ++unlisted;
}

std::vector<Check> audit(memory::Store &store) {
    std::vector<Check> out;
    // One transaction: every check sees the same moment, whatever other programs commit.
    if (!store.begin(false)) {
        out.push_back({"memoria", "Leitura da memória", "", {"memória ilegível: " + store.lastError()}, 0});
        return out;
    }
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    Entries zs;
    // Every check needs both the working state and the Z entries. If either cannot be read, one
    // Check reports it in place of all the others.
    if (!store.load(s, items, why)) {
        out.push_back({"memoria", "Memória de trabalho", "", {"memória de trabalho danificada: " + why}, 0});
    } else if (!store.forEachZEntry([&](const memory::Store::ZEntry &e) {
                   zs.push_back(e);
                   return true;
               })) {
        out.push_back(
            {"memoria_fiscal", "Memória fiscal", "", {"memória fiscal ilegível: " + store.lastError()}, 0});
    } else {
        out.push_back(fiscalMemory(store, s, zs));
        out.push_back(grandTotal(s, zs));
        out.push_back(dayTotals(store, s, zs));
        out.push_back(tape(store, s));
        // The paper audit may yield several Checks; they are appended in the order given.
        for (Check &k : auditPaper(store, s, zs))
            out.push_back(std::move(k));
        out.push_back(counters(store, s));
        out.push_back(signingKey(store));
    }
    // Reached on every path after a successful begin. Nothing is written, so the transaction is
    // only closed.
    store.rollback();
    return out;
}

} // namespace cli
