// RFD files: the layout of each record, their order and the EAD, then what an auditor adds up
// between them: the Z's venda bruta against its totalizers, each coupon against its items and
// payments, and the day's totalizers against its documents.
#include "tests/emulator/checker/EadVerify.h"
#include "tests/emulator/checker/Parse.h"
#include "tests/emulator/checker/TaxIds.h"

#include <algorithm>
#include <map>
#include <regex>

namespace checker {
namespace {

// Builds the 46-character head shared by E12 through E21 (type, serial, additional MF, model and
// user order), then appends the record's own fields after it.
Layout withHead(const char *type, std::initializer_list<Field> rest) {
    Layout l = {{"tipo", 3, 'X'},
                {"serie", 20, 'X'},
                {"mfAdicional", 1, 'X'},
                {"modelo", 20, 'X'},
                {"usuario", 2, 'N'}};
    (void)type;
    l.insert(l.end(), rest);
    return l;
}

// Built once on first use. Each key is the three-character type that opens a line; E00, E01 and
// E02 spell out their own heads because their field order differs from withHead's. For example,
// E13 is 46 + 6 + 7 + 13 = 72 characters, which parse checks.
const std::map<std::string, Layout> &rfdLayouts() {
    static const std::map<std::string, Layout> m = {
        {"E00",
         {{"tipo", 3, 'X'},
          {"serie", 20, 'X'},
          {"mfAdicional", 1, 'X'},
          {"usuario", 2, 'N'},
          {"tipoEcf", 7, 'X'},
          {"marca", 20, 'X'},
          {"modelo", 20, 'X'},
          {"coo", 6, 'N'},
          {"aplicativo", 2, 'N'},
          {"cnpjDes", 14, 'N'},
          {"ieDes", 14, 'X'},
          {"imDes", 14, 'N'},
          {"razaoDes", 40, 'X'},
          {"nomeApl", 40, 'X'},
          {"versaoApl", 10, 'X'},
          {"linha1", 42, 'X'},
          {"linha2", 42, 'X'}}},
        {"E01",
         {{"tipo", 3, 'X'},
          {"serie", 20, 'X'},
          {"mfAdicional", 1, 'X'},
          {"tipoEcf", 7, 'X'},
          {"marca", 20, 'X'},
          {"modelo", 20, 'X'},
          {"versaoSb", 10, 'X'},
          {"dataSb", 8, 'D'},
          {"horaSb", 6, 'H'},
          {"numeroEcf", 3, 'N'},
          {"cnpj", 14, 'N'},
          {"comando", 3, 'X'},
          {"crzInicial", 6, 'N'},
          {"crzFinal", 6, 'N'},
          {"dataInicial", 8, 'D'},
          {"dataFinal", 8, 'D'},
          {"versaoDll", 8, 'X'},
          {"versaoAto", 15, 'X'}}},
        {"E02",
         {{"tipo", 3, 'X'},
          {"serie", 20, 'X'},
          {"mfAdicional", 1, 'X'},
          {"modelo", 20, 'X'},
          {"cnpj", 14, 'N'},
          {"ie", 14, 'X'},
          {"razao", 40, 'X'},
          {"endereco", 120, 'X'},
          {"dataCadastro", 8, 'D'},
          {"horaCadastro", 6, 'H'},
          {"cro", 6, 'N'},
          {"gt", 18, 'N'},
          {"usuarioOrdem", 2, 'N'}}},
        {"E12", withHead("E12", {{"crz", 6, 'N'},
                                 {"coo", 6, 'N'},
                                 {"cro", 6, 'N'},
                                 {"dataMovimento", 8, 'D'},
                                 {"dataEmissao", 8, 'D'},
                                 {"horaEmissao", 6, 'H'},
                                 {"vendaBruta", 14, 'N'},
                                 {"descontoIss", 1, 'X'}})},
        {"E13", withHead("E13", {{"crz", 6, 'N'}, {"totalizador", 7, 'X'}, {"valor", 13, 'N'}})},
        {"E14", withHead("E14", {{"ccf", 6, 'N'},
                                 {"coo", 6, 'N'},
                                 {"dataInicio", 8, 'D'},
                                 {"subtotal", 14, 'N'},
                                 {"desconto", 13, 'N'},
                                 {"tipoDesconto", 1, 'X'},
                                 {"acrescimo", 13, 'N'},
                                 {"tipoAcrescimo", 1, 'X'},
                                 {"liquido", 14, 'N'},
                                 {"cancelado", 1, 'X'},
                                 {"cancAcrescimo", 13, 'N'},
                                 {"ordem", 1, 'X'},
                                 {"nome", 40, 'X'},
                                 {"cpfCnpj", 14, 'N'}})},
        {"E15", withHead("E15", {{"coo", 6, 'N'},
                                 {"ccf", 6, 'N'},
                                 {"item", 3, 'N'},
                                 {"codigo", 14, 'X'},
                                 {"descricao", 100, 'X'},
                                 {"quantidade", 7, 'N'},
                                 {"unidade", 3, 'X'},
                                 {"valorUnitario", 8, 'N'},
                                 {"desconto", 8, 'N'},
                                 {"acrescimo", 8, 'N'},
                                 {"liquido", 14, 'N'},
                                 {"totalizador", 7, 'X'},
                                 {"cancelado", 1, 'X'},
                                 {"qtdCancelada", 7, 'N'},
                                 {"valorCancelado", 13, 'N'},
                                 {"cancAcrescimo", 13, 'N'},
                                 {"iat", 1, 'X'},
                                 {"decQtd", 1, 'N'},
                                 {"decUnit", 1, 'N'}})},
        {"E16", withHead("E16", {{"coo", 6, 'N'},
                                 {"gnf", 6, 'N'},
                                 {"grg", 6, 'N'},
                                 {"cdc", 4, 'N'},
                                 {"crz", 6, 'N'},
                                 {"denominacao", 2, 'X'},
                                 {"data", 8, 'D'},
                                 {"hora", 6, 'H'}})},
        {"E21", withHead("E21", {{"coo", 6, 'N'},
                                 {"ccf", 6, 'N'},
                                 {"gnf", 6, 'N'},
                                 {"meio", 15, 'X'},
                                 {"valor", 13, 'N'},
                                 {"estorno", 1, 'X'},
                                 {"valorEstornado", 13, 'N'}})},
    };
    return m;
}

// Returns false with the reason in why. Each comma expression sets why and then yields false.
bool verifyEad(const std::string &signedBytes, const std::string &hex, const std::string &pemPath,
               std::string &why) {
    bool ok = false;
    const std::string pem = slurp(pemPath, ok);
    if (!ok)
        return (why = "no public key at " + pemPath, false);
    std::vector<unsigned char> sig;
    // Two hex digits make one signature byte. checkRfd has already required 256 upper-case hex
    // digits, so this yields 128 bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        sig.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    switch (verifySignature(pem, signedBytes, sig)) {
    case EadVerdict::Verified:
        return true;
    case EadVerdict::Mismatch:
        return (why = "EAD does not match the file", false);
    case EadVerdict::KeyUnreadable:
        break;
    }
    return (why = "public key unreadable", false);
}

// Identity: the user's CNPJ and state registration valid, E01 spanning the E12 it carries.
void identity(const Result &res, std::vector<std::string> &errors) {
    const auto e01 = res.of("E01"), e02 = res.of("E02"), e12 = res.of("E12");
    // When E01 or E02 is missing or repeated the checks are skipped; checkRfd reports the count
    // itself.
    if (e01.size() != 1 || e02.size() != 1)
        return;
    const Record &a = *e01.front(), &b = *e02.front();
    if (!validCpfCnpj(a["cnpj"]))
        errors.push_back(at(a, "CNPJ " + a["cnpj"] + " has wrong check digits"));
    if (b["cnpj"] != a["cnpj"])
        errors.push_back(at(b, "another CNPJ than E01's"));
    // The address closes with the state ("... SAO PAULO - SP") when it names one.
    const std::string address = b.text("endereco");
    // The state is taken from the last two characters only when the address ends in " - XX";
    // otherwise an empty state goes to validIe.
    const std::string uf =
        std::regex_search(address, std::regex(" - [A-Z]{2}$")) ? address.substr(address.size() - 2) : "";
    if (!validIe(b.text("ie"), uf))
        errors.push_back(
            at(b, "IE '" + b.text("ie") + "' is not a registration of " + (uf.empty() ? "its state" : uf)));
    // The first and last E12 are taken in file order, which sortedBy separately requires to follow
    // CRZ. E01's initial CRZ and date must be the first Z's, and its final ones the last Z's.
    if (!e12.empty() &&
        (a.num("crzInicial") != e12.front()->num("crz") || a.num("crzFinal") != e12.back()->num("crz") ||
         a["dataInicial"] != e12.front()->fields.at("dataMovimento") ||
         a["dataFinal"] != e12.back()->fields.at("dataMovimento")))
        errors.push_back(at(a, "CRZ and dates are not those of the first and last E12"));
}

// Each Z: venda bruta is the sum of its totalizers but the surcharges and the non-fiscal ones,
// and the Z itself is among the other documents.
void reductions(const Result &res, std::vector<std::string> &errors) {
    // Every E13 with the same CRZ is summed except AT, AS and OPNF. For example, 01T1800 for 1000,
    // F1 for 200 and AT for 30 give 1200, which must equal vendaBruta.
    for (const auto *z : res.of("E12")) {
        int64_t sum = 0;
        for (const auto *t : res.of("E13"))
            if (t->num("crz") == z->num("crz") && t->text("totalizador") != "AT" &&
                t->text("totalizador") != "AS" && t->text("totalizador") != "OPNF")
                sum += t->num("valor");
        if (sum != z->num("vendaBruta"))
            errors.push_back(at(*z, "venda bruta " + std::to_string(z->num("vendaBruta")) +
                                        " is not the sum of its E13, " + std::to_string(sum)));
        // A Z is matched to its E16 by denomination RZ together with the same CRZ and COO.
        const auto e16 = res.of("E16");
        if (std::none_of(e16.begin(), e16.end(), [&](const Record *d) {
                return d->text("denominacao") == "RZ" && d->num("crz") == z->num("crz") &&
                       d->num("coo") == z->num("coo");
            }))
            errors.push_back(at(*z, "no E16 RZ with its CRZ and COO"));
    }
}

// An item's value from its quantity and unit value, rounded or truncated as its IAT says.
int64_t itemGross(const Record &i) {
    // den is 10 to the power of the quantity's and unit value's decimals together, and the extra
    // factor of 100 brings the product to cents. For example, quantity 1500 (3 decimals, 1.500)
    // times unit 1099 (2 decimals, 10.99) gives 164850000 / 100000: 1648 when truncated (T), or
    // 1649 when rounded.
    int64_t den = 1;
    for (int64_t k = 0; k < i.num("decQtd") + i.num("decUnit"); ++k)
        den *= 10;
    const int64_t cents = i.num("quantidade") * i.num("valorUnitario") * 100;
    return i.text("iat") == "T" ? cents / den : (cents + den / 2) / den;
}

// Each coupon against its items and payments.
void coupons(const Result &res, std::vector<std::string> &errors) {
    // Both maps are keyed by COO, which ties items and payments to their coupon.
    std::map<int64_t, int64_t> sold, paid;
    for (const auto *i : res.of("E15")) {
        const std::string mark = i->text("cancelado");
        const bool cancelled = mark == "S";
        if (i->num("liquido") != itemGross(*i) - i->num("desconto") + i->num("acrescimo"))
            errors.push_back(at(*i, "net is not quantity x unit value - discount + surcharge"));
        const int64_t qty = i->num("quantidade"), off = i->num("qtdCancelada"),
                      value = i->num("valorCancelado");
        // S means the whole item is cancelled: the cancelled quantity is all of it and the
        // cancelled value is its net. P means partial: a quantity strictly between 0 and the
        // item's, with a positive value. Any other mark needs both to be zero.
        if (mark == "S"   ? off != qty || value != i->num("liquido")
            : mark == "P" ? off <= 0 || off >= qty || value <= 0
                          : off != 0 || value != 0)
            errors.push_back(at(*i, "cancelled quantity and value disagree with its mark"));
        // Only wholly cancelled items drop out, so an item marked P still adds its full net to the
        // coupon.
        if (!cancelled)
            sold[i->num("coo")] += i->num("liquido");
    }
    for (const auto *p : res.of("E21")) {
        // Payments count toward paid whatever their reversal mark. S must reverse the full value,
        // P a part strictly between 0 and the value, and any other mark nothing.
        paid[p->num("coo")] += p->num("valor");
        const int64_t v = p->num("valor"), back = p->num("valorEstornado");
        const std::string mark = p->text("estorno");
        if (mark == "S" ? back != v : mark == "P" ? back <= 0 || back >= v : back != 0)
            errors.push_back(at(*p, "reversed value disagrees with its mark"));
    }
    for (const auto *c : res.of("E14")) {
        // sold's operator[] gives 0 for a COO with no items, so a coupon without items must have a
        // zero subtotal.
        if (c->num("subtotal") != sold[c->num("coo")])
            errors.push_back(at(*c, "subtotal " + std::to_string(c->num("subtotal")) +
                                        " is not the sum of its items, " +
                                        std::to_string(sold[c->num("coo")])));
        // Only coupons that stand must be covered, and paying more than the net value passes.
        if (c->text("cancelado") == "N" && paid[c->num("coo")] < c->num("liquido"))
            errors.push_back(at(*c, "paid less than its net value"));
    }
}

// The day's totalizers against its documents (for files that hold whole days): what the
// coupons that stand sold for, their discounts, surcharges and cancellations.
void days(const Result &res, std::vector<std::string> &errors) {
    std::map<std::string, int64_t> e13;
    for (const auto *t : res.of("E13")) {
        const std::string code = t->text("totalizador");
        const bool sale = std::regex_match(code, std::regex("^([0-9]{2}[TS][0-9]{4}|[FIN]S?[0-9])$"));
        e13[sale                                 ? "sold"
            : code == "DT" || code == "DS"       ? "disc"
            : code == "AT" || code == "AS"       ? "surch"
            : code == "Can-T" || code == "Can-S" ? "canc"
                                                 : code] += t->num("valor");
    }
    std::map<std::string, int64_t> docs;
    // A cancelled coupon's net counts as cancellation, not sale. Its discount and surcharge still
    // count, just as its items' do below.
    for (const auto *c : res.of("E14")) {
        const bool cancelled = c->text("cancelado") == "S";
        docs[cancelled ? "canc" : "sold"] += c->num("liquido");
        docs["disc"] += c->num("desconto");
        docs["surch"] += c->num("acrescimo");
    }
    // A cancelled item is cancelled at what it was worth after its own discount and surcharge,
    // which stay in their totalizers (as when its whole coupon is cancelled).
    for (const auto *i : res.of("E15")) {
        // Only items marked S add their cancelled value; a partial cancellation (P) adds nothing
        // here.
        if (i->text("cancelado") == "S")
            docs["canc"] += i->num("valorCancelado");
        docs["disc"] += i->num("desconto");
        docs["surch"] += i->num("acrescimo");
    }
    const char *const names[] = {"sold", "disc", "surch", "canc"};
    const char *const what[] = {"the tax totalizers and the coupons that stand", "DT+DS and the discounts",
                                "AT+AS and the surcharges", "Can-T+Can-S and the cancellations"};
    // A bucket absent on one side reads as 0 through operator[]. These messages carry no line
    // because they compare totals over the whole file.
    for (size_t k = 0; k < 4; ++k)
        if (e13[names[k]] != docs[names[k]])
            errors.push_back(std::string(what[k]) + " disagree: " + std::to_string(e13[names[k]]) +
                             " in E13, " + std::to_string(docs[names[k]]) + " in the documents");
}

} // namespace

Result checkRfd(const std::string &path, const std::string &publicPemPath, bool catName, bool wholeDays) {
    Result res;
    auto &errors = res.errors;
    // When the path has no '/', npos + 1 wraps to 0 and the whole path is taken as the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (catName && !std::regex_match(name, std::regex("^[0-9A-Z]{3}[0-9A-Z]{5}\\.[0-9A-Z]{3}$")))
        errors.push_back("file name '" + name + "' is not <ID3><SSSSS>.<D><M><A>");
    std::string bytes;
    std::vector<std::string> lines;
    if (!fileLines(path, res, bytes, lines))
        return res;
    // Record order: E00 E01 E02, then E12, E13, E14, E15, E16, E21 blocks, EAD last.
    const std::vector<std::string> order = {"E00", "E01", "E02", "E12", "E13",
                                            "E14", "E15", "E16", "E21", "EAD"};
    // rank is the order index of the last known record; a record whose type comes earlier than
    // that is out of order.
    size_t rank = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string type = lines[i].substr(0, 3);
        const auto pos = std::find(order.begin(), order.end(), type);
        const int n = int(i + 1);
        if (pos == order.end()) {
            errors.push_back("line " + std::to_string(n) + ": unknown record '" + type + "'");
            continue;
        }
        const size_t r = size_t(pos - order.begin());
        // E00, E01 and E02 may not repeat one after another, while later types may form blocks of
        // any length. A missing header is caught by the count check after the loop.
        if (r < rank || (r <= 2 && r == rank && i > 0 && lines[i - 1].substr(0, 3) == type))
            errors.push_back("line " + std::to_string(n) + ": " + type + " out of order");
        rank = r;
        // The EAD line is checked here and never becomes a Record.
        if (type == "EAD") {
            if (i + 1 != lines.size())
                errors.push_back("EAD is not the last line");
            const std::string hex = lines[i].substr(3);
            // 259 is "EAD" plus 256 hex digits.
            if (lines[i].size() != 259 || !std::all_of(hex.begin(), hex.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                }))
                errors.push_back("EAD is not 256 upper-case hexadecimal digits");
            else {
                // The signed bytes are everything before the EAD line, including the CR LF that
                // ends the line before it. The subtraction removes the EAD line and its own CR LF.
                const size_t signedEnd = bytes.size() - lines[i].size() - 2;
                std::string why;
                if (!verifyEad(bytes.substr(0, signedEnd), hex, publicPemPath, why))
                    errors.push_back(why);
            }
            continue;
        }
        // type is one of the order list and not EAD here, so at finds its layout.
        res.records.push_back(parse(lines[i], n, type, rfdLayouts().at(type), errors));
    }
    for (const char *must : {"E00", "E01", "E02"})
        if (res.of(must).size() != 1)
            errors.push_back(std::string("not exactly one ") + must);
    if (lines.empty() || lines.back().substr(0, 3) != "EAD")
        errors.push_back("no EAD at the end");
    // Every record names the same printer; codes take their allowed values.
    const std::string serial = res.records.empty() ? "" : res.records.front()["serie"];
    for (const auto &r : res.records) {
        if (r["serie"] != serial)
            errors.push_back("line " + std::to_string(r.line) + ": another serial number");
        if (r.type == "E01")
            oneOf(r, "comando", {"RFD", "APL", "ALT"}, errors);
        if (r.type == "E12")
            oneOf(r, "descontoIss", {"S", "N"}, errors);
        if (r.type == "E13" &&
            !std::regex_match(r.text("totalizador"),
                              std::regex("^([0-9]{2}[TS][0-9]{4}|F[0-9]|I[0-9]|N[0-9]|FS[0-9]|"
                                         "IS[0-9]|NS[0-9]|OPNF|DT|DS|AT|AS|Can-T|Can-S)$")))
            errors.push_back("line " + std::to_string(r.line) + ": totalizer '" + r["totalizador"] + "'");
        if (r.type == "E14") {
            oneOf(r, "tipoDesconto", {"V", "P"}, errors);
            oneOf(r, "tipoAcrescimo", {"V", "P"}, errors);
            oneOf(r, "cancelado", {"S", "N"}, errors);
            oneOf(r, "ordem", {"D", "A"}, errors);
            // The same relation on the coupon level that coupons() checks per item: net equals
            // subtotal minus discount plus surcharge.
            if (r.num("liquido") != r.num("subtotal") - r.num("desconto") + r.num("acrescimo"))
                errors.push_back("line " + std::to_string(r.line) +
                                 ": net is not subtotal - discount + surcharge");
        }
        if (r.type == "E15") {
            oneOf(r, "cancelado", {"S", "N", "P"}, errors);
            oneOf(r, "iat", {"A", "T"}, errors);
            oneOf(r, "decQtd", {"2", "3"}, errors);
            oneOf(r, "decUnit", {"2", "3"}, errors);
        }
        if (r.type == "E16")
            oneOf(r, "denominacao", {"CM", "RV", "CC", "CN", "NC", "RG", "RZ", "LX", "MF"}, errors);
        if (r.type == "E21")
            oneOf(r, "estorno", {"S", "N", "P"}, errors);
    }
    // Classification keys: E12 by CRZ, E14 by CCF, E16 by COO.
    auto sortedBy = [&](const char *type, const char *key) {
        int64_t last = -1;
        for (const auto *r : res.of(type)) {
            if (r->num(key) < last)
                errors.push_back(std::string(type) + " not sorted by " + key);
            last = r->num(key);
        }
    };
    sortedBy("E12", "crz");
    sortedBy("E14", "ccf");
    sortedBy("E16", "coo");
    // The cross checks run even after layout faults; malformed numbers then read as -1, and the
    // sums disagree instead of stopping the run.
    identity(res, errors);
    reductions(res, errors);
    coupons(res, errors);
    // The day totals are skipped when wholeDays is false, as for a file cut by COO range, whose
    // documents need not cover the Z's totalizers.
    if (wholeDays)
        days(res, errors);
    return res;
}

} // namespace checker
