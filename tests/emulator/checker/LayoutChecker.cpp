/*
 * Checks three fiscal export files written by the emulated printer (the RFD record file, the
 * Sintegra file and the SPED file) and returns for each a Result holding the parsed records and a
 * list of error strings. Each checker reads its file whole, splits it into CR LF lines and checks
 * their order and framing. It parses each line into a Record, cut by fixed-width layouts for RFD
 * and Sintegra, or split on pipes into fields numbered from 1 for SPED. It then runs checks across
 * records, such as trailer counts, sums and sort order. Errors are appended as they are found, so
 * one call reports many faults at once.
 */
#include "tests/emulator/checker/LayoutChecker.h"

#include <algorithm>
#include <fstream>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <regex>
#include <set>
#include <sstream>

namespace checker {
namespace {

// A field of a fixed-width layout: N numeric, X alphanumeric, D date AAAAMMDD, H time HHMMSS.
struct Field {
    // The key under which the field's value is stored in Record::fields.
    const char *name;
    // The field's width in characters; a layout's widths must add up to the whole line length.
    int width;
    // One of the letters N, X, D or H from the comment above, chosen in parse's switch; any letter
    // other than N, D or H is checked as X.
    char format;
};
using Layout = std::vector<Field>;

// Returned by Record::operator[] for an absent field, so a reference can be handed back without
// inserting anything.
const std::string kEmpty;

// An empty string does not count as digits, so an empty numeric field fails and Record::num gives
// -1 for it.
bool allDigits(const std::string &s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool validDate(int y, int m, int d) {
    // February allows 29 here; the leap-year rule is applied on the return line.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    // 29 February passes only in a leap year: 2024 and 2000 pass, while 1900 fails because it is
    // divisible by 100 but not by 400.
    return !(m == 2 && d == 29 && (y % 4 || (y % 100 == 0 && y % 400)));
}

// Checks AAAAMMDD text: 20240229 passes and 20230229 fails. allDigits runs first, so stoi only
// ever sees digits.
bool validYmd(const std::string &s) {
    return s.size() == 8 && allDigits(s) &&
           validDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)));
}

// Checks HHMMSS text: 235959 passes, while 240000 and 236000 fail.
bool validHms(const std::string &s) {
    return s.size() == 6 && allDigits(s) && std::stoi(s.substr(0, 2)) < 24 &&
           std::stoi(s.substr(2, 2)) < 60 && std::stoi(s.substr(4, 2)) < 60;
}

// Reads lines ended by CR LF; a line without its CR LF is a fault.
std::vector<std::string> crlfLines(const std::string &bytes, std::vector<std::string> &errors) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        // Each line ends at the next CR LF and both bytes are skipped, so two CR LF pairs in a row
        // give an empty line.
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            errors.push_back("last line without CR LF");
            // The unterminated tail is still kept as a line, so its record gets checked too.
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    // A lone CR or LF left inside a line after the split is reported with its 1-based line number.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find_first_of("\r\n") != std::string::npos)
            errors.push_back("line " + std::to_string(i + 1) + ": stray line break");
    return lines;
}

// Reads the file in binary so CR LF bytes are kept; ok tells only whether the file opened.
std::string slurp(const std::string &path, bool &ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits a line by the layout and checks every field's form.
Record parse(const std::string &line, int n, const std::string &type, const Layout &layout,
             std::vector<std::string> &errors) {
    // The record keeps its type and 1-based line number even when the length check fails, so the
    // caller then gets a record with no fields.
    Record r;
    r.type = type;
    r.line = n;
    size_t total = 0;
    for (const auto &f : layout)
        total += size_t(f.width);
    const std::string where = "line " + std::to_string(n) + " (" + type + ")";
    // A wrong length stops the parse before any field is cut, since every offset after a missing
    // or extra byte would be shifted.
    if (line.size() != total) {
        errors.push_back(where + ": length " + std::to_string(line.size()) + ", layout " +
                         std::to_string(total));
        return r;
    }
    size_t at = 0;
    for (const auto &f : layout) {
        // Fields are cut in layout order, each starting where the previous one ended.
        const std::string v = line.substr(at, size_t(f.width));
        at += size_t(f.width);
        r.fields[f.name] = v;
        bool good = true;
        switch (f.format) {
        case 'N':
            good = allDigits(v);
            break;
        case 'D':
            // A date of eight zeros is accepted as an absent date.
            good = validYmd(v) || v == std::string(8, '0');
            break;
        case 'H':
            good = validHms(v);
            break;
        default: // X: left-aligned, so a blank start means an empty field
            // Bytes below space fail; bytes of 128 and above pass because of the unsigned cast.
            good =
                std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }) &&
                (v.front() != ' ' || v.find_first_not_of(' ') == std::string::npos);
        }
        // Every bad field is reported, not only the first, together with its value and the format
        // letter it fails.
        if (!good)
            errors.push_back(where + ": field " + f.name + " '" + v + "' is not " + f.format);
    }
    return r;
}

// ---- RFD ------------------------------------------------------------------------------------

Layout withHead(const char *type, std::initializer_list<Field> rest) {
    // Every RFD record from E12 on starts with these same five fields, and the type's own fields
    // are appended after them.
    Layout l = {{"tipo", 3, 'X'},
                {"serie", 20, 'X'},
                {"mfAdicional", 1, 'X'},
                {"modelo", 20, 'X'},
                {"usuario", 2, 'N'}};
    (void)type;
    l.insert(l.end(), rest);
    return l;
}

const std::map<std::string, Layout> &rfdLayouts() {
    // Built once on first use and keyed by the three-character record type; E00, E01 and E02 have
    // their own full layouts, without the shared head.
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

// Compares the raw, padded value, so a one-character code must match exactly; if nothing matches,
// it reports the line, type, field and value.
void oneOf(const Record &r, const char *field, std::initializer_list<const char *> allowed,
           std::vector<std::string> &errors) {
    const std::string v = r[field];
    for (const char *a : allowed)
        if (v == a)
            return;
    errors.push_back("line " + std::to_string(r.line) + " (" + r.type + "): " + field + " '" + v +
                     "' not allowed");
}

// The same RSA and MD5 check as verifySignature, done here with OpenSSL; signedBytes are the file
// bytes before the EAD line.
bool verifyEad(const std::string &signedBytes, const std::string &hex, const std::string &pemPath,
               std::string &why) {
    bool ok = false;
    const std::string pem = slurp(pemPath, ok);
    // The comma expression sets why and returns false in one statement.
    if (!ok)
        return (why = "no public key at " + pemPath, false);
    std::vector<unsigned char> sig;
    // Each pair of hex digits becomes one byte; checkRfd has already required 256 upper-case hex
    // digits, which gives a 128-byte signature.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        sig.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    BIO *bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY *key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool verified = key && ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_md5(), nullptr, key) == 1 &&
                          EVP_DigestVerify(ctx, sig.data(), sig.size(),
                                           reinterpret_cast<const unsigned char *>(signedBytes.data()),
                                           signedBytes.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    BIO_free(bio);
    // why tells an unreadable key apart from a signature that does not match.
    if (!verified)
        why = key ? "EAD does not match the file" : "public key unreadable";
    return verified;
}

} // namespace

// An absent field reads as the empty string, without throwing and without adding an entry.
const std::string &Record::operator[](const std::string &name) const {
    const auto it = fields.find(name);
    return it == fields.end() ? kEmpty : it->second;
}

// "000123" gives 123, and an absent or non-numeric field gives -1.
int64_t Record::num(const std::string &name) const {
    const std::string &v = (*this)[name];
    return allDigits(v) ? std::stoll(v) : -1;
}

std::string Record::text(const std::string &name) const {
    std::string v = (*this)[name];
    // Trailing padding spaces are removed. An all-blank value becomes empty, because
    // find_last_not_of gives npos and npos + 1 wraps to 0.
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

// The pointers point into records and stay valid only as long as that vector is not changed.
std::vector<const Record *> Result::of(const std::string &type) const {
    std::vector<const Record *> out;
    for (const auto &r : records)
        if (r.type == type)
            out.push_back(&r);
    return out;
}

// catName turns on the file-name pattern check; the signature is always checked against the key
// read from publicPemPath.
Result checkRfd(const std::string &path, const std::string &publicPemPath, bool catName) {
    Result res;
    auto &errors = res.errors;
    // The name is what follows the last slash; with no slash, npos + 1 is 0 and the whole path is
    // used.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (catName && !std::regex_match(name, std::regex("^[0-9A-Z]{3}[0-9A-Z]{5}\\.[0-9A-Z]{3}$")))
        errors.push_back("file name '" + name + "' is not <ID3><SSSSS>.<D><M><A>");
    bool ok = false;
    const std::string bytes = slurp(path, ok);
    // A missing or empty file ends the check with that one error.
    if (!ok || bytes.empty())
        return errors.push_back("no file " + path), res;
    const auto lines = crlfLines(bytes, errors);
    // Record order: E00 E01 E02, then E12, E13, E14, E15, E16, E21 blocks, EAD last.
    const std::vector<std::string> order = {"E00", "E01", "E02", "E12", "E13",
                                            "E14", "E15", "E16", "E21", "EAD"};
    // rank is the position in order of the previous line's type. Types may repeat but may not go
    // back: an E14 after an E16 is out of order.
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
        // Each of the three header types may not directly follow itself. A second E00 right after
        // an E00 is caught here, and the count check below catches repeats that are not adjacent.
        if (r < rank || (r <= 2 && r == rank && i > 0 && lines[i - 1].substr(0, 3) == type))
            errors.push_back("line " + std::to_string(n) + ": " + type + " out of order");
        // rank follows the latest line even after an error, so a single misplaced line is reported
        // once and not again on every line after it.
        rank = r;
        if (type == "EAD") {
            if (i + 1 != lines.size())
                errors.push_back("EAD is not the last line");
            const std::string hex = lines[i].substr(3);
            // 259 is the three-character type plus 256 hex digits.
            if (lines[i].size() != 259 || !std::all_of(hex.begin(), hex.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                }))
                errors.push_back("EAD is not 256 upper-case hexadecimal digits");
            else {
                // The signed bytes are everything before the EAD line and its CR LF, so the
                // signature covers the line break that ends the last record.
                const size_t signedEnd = bytes.size() - lines[i].size() - 2;
                std::string why;
                if (!verifyEad(bytes.substr(0, signedEnd), hex, publicPemPath, why))
                    errors.push_back(why);
            }
            continue;
        }
        // Every type that reaches this point, EAD aside, has a layout, so at finds it.
        res.records.push_back(parse(lines[i], n, type, rfdLayouts().at(type), errors));
    }
    // Each header record must appear exactly once.
    for (const char *must : {"E00", "E01", "E02"})
        if (res.of(must).size() != 1)
            errors.push_back(std::string("not exactly one ") + must);
    if (lines.empty() || lines.back().substr(0, 3) != "EAD")
        errors.push_back("no EAD at the end");
    // Every record names the same printer; codes take their allowed values.
    const std::string serial = res.records.empty() ? "" : res.records.front()["serie"];
    // Every record is compared with the serial of the first parsed record.
    for (const auto &r : res.records) {
        if (r["serie"] != serial)
            errors.push_back("line " + std::to_string(r.line) + ": another serial number");
        if (r.type == "E01")
            oneOf(r, "comando", {"RFD", "APL", "ALT"}, errors);
        if (r.type == "E12")
            oneOf(r, "descontoIss", {"S", "N"}, errors);
        // The totalizer is matched after its padding is trimmed: either two digits, T or S and
        // four digits, or one of the fixed codes listed.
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
            // The net must equal subtotal minus discount plus surcharge in the fields' integer
            // units; a non-numeric field enters the sum as -1.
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
        // last starts at -1, so the first record always passes; equal neighbouring keys also pass,
        // and only a decrease is reported.
        int64_t last = -1;
        for (const auto *r : res.of(type)) {
            if (r->num(key) < last)
                errors.push_back(std::string(type) + " not sorted by " + key);
            last = r->num(key);
        }
    };
    // E12 is checked by CRZ, E14 by CCF and E16 by COO, in the order the records appear in the
    // file.
    sortedBy("E12", "crz");
    sortedBy("E14", "ccf");
    sortedBy("E16", "coo");
    return res;
}

// ---- Sintegra -------------------------------------------------------------------------------

namespace {

const std::map<std::string, Layout> &sintegraLayouts() {
    // Each of these seven layouts adds up to 126 characters, the fixed Sintegra line length
    // checked before parsing; the 60 records are keyed by type plus subtype letter.
    static const std::map<std::string, Layout> m = {
        {"10",
         {{"tipo", 2, 'N'},
          {"cnpj", 14, 'N'},
          {"ie", 14, 'X'},
          {"nome", 35, 'X'},
          {"municipio", 30, 'X'},
          {"uf", 2, 'X'},
          {"fax", 10, 'N'},
          {"dataInicial", 8, 'D'},
          {"dataFinal", 8, 'D'},
          {"estrutura", 1, 'X'},
          {"natureza", 1, 'X'},
          {"finalidade", 1, 'X'}}},
        {"11",
         {{"tipo", 2, 'N'},
          {"logradouro", 34, 'X'},
          {"numero", 5, 'N'},
          {"complemento", 22, 'X'},
          {"bairro", 15, 'X'},
          {"cep", 8, 'N'},
          {"contato", 28, 'X'},
          {"telefone", 12, 'N'}}},
        {"60M",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"ordem", 3, 'N'},
          {"modelo", 2, 'X'},
          {"cooInicial", 6, 'N'},
          {"cooFinal", 6, 'N'},
          {"crz", 6, 'N'},
          {"cro", 3, 'N'},
          {"vendaBruta", 16, 'N'},
          {"gt", 16, 'N'},
          {"brancos", 37, 'X'}}},
        {"60A",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"aliquota", 4, 'X'},
          {"valor", 12, 'N'},
          {"brancos", 79, 'X'}}},
        {"60D",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 16, 'N'},
          {"base", 16, 'N'},
          {"aliquota", 4, 'X'},
          {"icms", 13, 'N'},
          {"brancos", 19, 'X'}}},
        {"60I",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"modelo", 2, 'X'},
          {"coo", 6, 'N'},
          {"item", 3, 'N'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 13, 'N'},
          {"base", 12, 'N'},
          {"aliquota", 4, 'X'},
          {"icms", 12, 'N'},
          {"brancos", 16, 'X'}}},
        {"60R",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"mesAno", 6, 'N'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 16, 'N'},
          {"base", 16, 'N'},
          {"aliquota", 4, 'X'},
          {"brancos", 54, 'X'}}},
    };
    return m;
}

bool situation(const std::string &v, bool analytic) {
    static const std::regex rate("^[0-9]{4}$");
    std::string t = v;
    t.erase(t.find_last_not_of(' ') + 1);
    if (std::regex_match(t, rate) || t == "F" || t == "I" || t == "N")
        return true;
    return analytic && (t == "CANC" || t == "DESC" || t == "ISS");
}

} // namespace

// month and year name the month the file must cover; the 10 dates and every daily 60 date are held
// to it.
Result checkSintegra(const std::string &path, int month, int year) {
    Result res;
    auto &errors = res.errors;
    bool ok = false;
    const std::string bytes = slurp(path, ok);
    if (!ok || bytes.empty())
        return errors.push_back("no file " + path), res;
    const auto lines = crlfLines(bytes, errors);
    // Counts are keyed by the two-digit type, so all 60 subtypes share one count, matching the
    // two-digit types written in the 90 pairs.
    std::map<std::string, int64_t> counted; // by two-digit type
    std::vector<std::string> nineties;
    std::string lastDate;
    bool monthly = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        const int n = int(i + 1);
        // Every line must be 126 characters long; a line of another length skips all other checks
        // and is not counted by type.
        if (l.size() != 126) {
            errors.push_back("line " + std::to_string(n) + ": length " + std::to_string(l.size()));
            continue;
        }
        const std::string t2 = l.substr(0, 2);
        // 90 lines are set aside for the trailer checks, and any other line after the first 90 is
        // an error.
        if (t2 == "90") {
            nineties.push_back(l);
            continue;
        }
        if (!nineties.empty())
            errors.push_back("line " + std::to_string(n) + ": record after the 90");
        counted[t2]++;
        // For a 60 line the subtype letter is added to the type, for example 60M.
        const std::string type = t2 == "60" ? l.substr(0, 3) : t2;
        const auto layout = sintegraLayouts().find(type);
        if (layout == sintegraLayouts().end()) {
            errors.push_back("line " + std::to_string(n) + ": unknown record " + type);
            continue;
        }
        if ((n == 1) != (type == "10") || (n == 2) != (type == "11"))
            errors.push_back("line " + std::to_string(n) + ": 10 and 11 must open the file");
        Record r = parse(l, n, type, layout->second, errors);
        // An empty field map means parse rejected the line's length, so no field checks are run.
        if (r.fields.empty())
            continue;
        if (type == "10") {
            // For March 2024, first is 20240301 and dataFinal must start with 202403.
            const std::string first = std::to_string(year * 10000 + month * 100 + 1);
            if (r["dataInicial"] != first || r["dataFinal"].substr(0, 6) != first.substr(0, 6))
                errors.push_back("register 10 does not cover the month");
            oneOf(r, "estrutura", {"1", "2", "3"}, errors);
            oneOf(r, "natureza", {"1", "2", "3"}, errors);
            oneOf(r, "finalidade", {"1", "2", "3", "5"}, errors);
        }
        // The three-character types are the 60 subtypes.
        if (type.size() == 3) {
            if (type == "60R") {
                monthly = true;
                // mesAno is MMAAAA, so for March 2024 it must read 032024, that is 3 * 10000 +
                // 2024 = 32024.
                if (r.num("mesAno") != month * 10000 + year)
                    errors.push_back("line " + std::to_string(n) + ": 60R of another month");
            } else {
                // Once a 60R has been seen, no daily 60 record may follow it.
                if (monthly)
                    errors.push_back("line " + std::to_string(n) + ": daily 60 after the 60R");
                // AAAAMMDD strings compare in date order. Each day opens with exactly one 60M, and
                // the other 60 lines that follow it must carry its date.
                const std::string d = r["data"];
                if (d < lastDate)
                    errors.push_back("line " + std::to_string(n) + ": 60 records not in date order");
                if (type == "60M" && d == lastDate)
                    errors.push_back("line " + std::to_string(n) + ": two 60M on one day");
                if (type != "60M" && d != lastDate)
                    errors.push_back("line " + std::to_string(n) + ": " + type + " without its 60M");
                lastDate = d;
                // year * 100 + month gives 202403 for March 2024, the prefix every daily date must
                // have.
                if (d.substr(0, 6) != std::to_string(year * 100 + month))
                    errors.push_back("line " + std::to_string(n) + ": date outside the month");
            }
            // Only layouts with an aliquota field are checked, and only 60A accepts the extra
            // analytic codes.
            if (r.fields.count("aliquota") && !situation(r["aliquota"], type == "60A"))
                errors.push_back("line " + std::to_string(n) + ": tax situation '" + r["aliquota"] + "'");
            if (r.fields.count("modelo"))
                oneOf(r, "modelo", {"2D", "2C", "2B"}, errors);
            // The brancos filler field must be all spaces.
            if (r.fields.count("brancos") && r["brancos"].find_first_not_of(' ') != std::string::npos)
                errors.push_back("line " + std::to_string(n) + ": blanks field not blank");
        }
        res.records.push_back(std::move(r));
    }
    // 90: the counts of each type present (not 10, 11, 90), 99 with every line, in the last 90.
    if (nineties.empty())
        return errors.push_back("no register 90"), res;
    // declared sums the pairs over every 90 line, since a long list of pairs may run over several
    // 90 lines.
    std::map<std::string, int64_t> declared;
    std::vector<std::string> pairs; // types in the order written, over every 90
    for (const auto &l : nineties) {
        if (l.substr(2, 28) != lines.front().substr(2, 28))
            errors.push_back("90: CNPJ and IE differ from the 10");
        // The last character of every 90 holds the number of 90 lines as a single digit.
        if (l[125] - '0' != int(nineties.size()))
            errors.push_back("90: position 126 is not the number of 90 records");
        // The pairs start at offset 30 and take ten characters each, a two-digit type and an
        // eight-digit count. Reading stops at a blank type or when the next pair would reach the
        // last character.
        size_t at = 30;
        for (; at + 10 <= 125 && l.substr(at, 2) != "  "; at += 10) {
            const std::string type = l.substr(at, 2), count = l.substr(at + 2, 8);
            if (!allDigits(type) || !allDigits(count)) {
                errors.push_back("90: pair '" + l.substr(at, 10) + "' not numeric");
                continue;
            }
            pairs.push_back(type);
            declared[type] += std::stoll(count);
        }
        // Everything from where reading stopped to just before the last character must be blank.
        if (l.substr(at, 125 - at).find_first_not_of(' ') != std::string::npos)
            errors.push_back("90: not blank after its pairs");
    }
    // The 99 pair must appear once over all 90 lines and be the last pair read.
    if (pairs.empty() || std::count(pairs.begin(), pairs.end(), "99") != 1 || pairs.back() != "99")
        errors.push_back("90: the 99 total must be the last pair of the last 90, once");
    // Every counted type except 10 and 11 must be declared with exactly the number of lines found.
    for (const auto &[type, count] : counted)
        if (type != "10" && type != "11" && declared[type] != count)
            errors.push_back("90: type " + type + " declares " + std::to_string(declared[type]) +
                             ", file has " + std::to_string(count));
    // A declared type other than 99 must be present in the file and may not be 10, 11 or 90.
    for (const auto &[type, count] : declared)
        if (type != "99" && (type == "10" || type == "11" || type == "90" || !counted.count(type)))
            errors.push_back("90: counts type " + type + " that it must not");
    // The 99 total must equal every line in the file, the 10, 11 and 90 lines included.
    if (declared["99"] != int64_t(lines.size()))
        errors.push_back("90: total 99 is " + std::to_string(declared["99"]) + ", file has " +
                         std::to_string(lines.size()));
    return res;
}

// ---- SPED -----------------------------------------------------------------------------------

namespace {

// Field count (REG included) of each register this printer writes.
const std::map<std::string, size_t> kSpedFields = {
    {"0000", 15}, {"0001", 2}, {"0990", 2}, {"C001", 2},  {"C400", 5},  {"C405", 7},
    {"C410", 3},  {"C420", 5}, {"C425", 7}, {"C460", 10}, {"C470", 11}, {"C490", 8},
    {"C990", 2},  {"9001", 2}, {"9900", 3}, {"9990", 2},  {"9999", 2}};

// A parent each register must follow (directly or through siblings and children).
const std::map<std::string, std::set<std::string>> kParents = {
    {"C400", {"C001", "C405", "C410", "C420", "C425", "C460", "C470", "C490"}},
    {"C405", {"C400", "C410", "C420", "C425", "C460", "C470", "C490"}},
    {"C410", {"C405"}},
    {"C420", {"C405", "C410", "C420", "C425"}},
    {"C425", {"C420", "C425"}},
    {"C460", {"C405", "C410", "C420", "C425", "C460", "C470"}},
    {"C470", {"C460", "C470"}},
    {"C490", {"C405", "C410", "C420", "C425", "C460", "C470", "C490"}}};

// Splits |A|B|C| into A, B and C, starting after the leading pipe. An empty field between two
// pipes is kept as an empty string, and any text after the last pipe is dropped.
std::vector<std::string> pipes(const std::string &l) {
    std::vector<std::string> f;
    size_t at = 1;
    while (at < l.size()) {
        const size_t end = l.find('|', at);
        if (end == std::string::npos)
            break;
        f.push_back(l.substr(at, end - at));
        at = end + 1;
    }
    return f;
}

// Checks a DDMMAAAA date, the order SPED uses: 29022024 passes and 29022023 fails.
bool ddmmyyyy(const std::string &s) {
    return s.size() == 8 && allDigits(s) &&
           validDate(std::stoi(s.substr(4, 4)), std::stoi(s.substr(2, 2)), std::stoi(s.substr(0, 2)));
}

// A number with at most `decimals` decimals after a comma; empty allowed when optional.
bool decimal(const std::string &s, int decimals, bool optional) {
    // An empty string passes only when the field is optional.
    if (s.empty())
        return optional;
    static const std::regex shape("^[0-9]+(,[0-9]+)?$");
    if (!std::regex_match(s, shape))
        return false;
    const size_t comma = s.find(',');
    // With decimals set to 2, "12" and "12,3" pass, while "12,345" fails because it has three
    // digits after the comma.
    return comma == std::string::npos || int(s.size() - comma - 1) <= decimals;
}

// Converts to an integer count of hundredths: "12,5" gives 1250, and "1,005" gives 100 because
// only two decimals are read.
int64_t hundredths(const std::string &s) {
    const size_t comma = s.find(',');
    int64_t v = std::stoll(s.substr(0, comma)) * 100;
    if (comma != std::string::npos) {
        std::string dec = s.substr(comma + 1) + "00";
        v += std::stoll(dec.substr(0, 2));
    }
    return v;
}

} // namespace

// Fields are checked only for registers this printer writes; an unknown register is reported and
// its line is skipped without being counted.
Result checkSped(const std::string &path) {
    Result res;
    auto &errors = res.errors;
    bool ok = false;
    const std::string bytes = slurp(path, ok);
    if (!ok || bytes.empty())
        return errors.push_back("no file " + path), res;
    const auto lines = crlfLines(bytes, errors);
    // count holds lines per register for the 9900 check, and blockLines holds lines per block, the
    // block being the register's first character.
    std::map<std::string, int64_t> count;
    std::map<char, int64_t> blockLines;
    std::string previous, dtIni, dtFin;
    // brt and sum describe the open Z, a C405 and the C420 lines under it: brt is its VL_BRT in
    // hundredths, and sum adds up the C420 totals that count toward it.
    int64_t brt = 0, sum = 0;
    bool inZ = false;
    // Run at the next C405 and at C990, so each Z is compared only after all of its C420 lines
    // have been read.
    auto closeZ = [&](int n) {
        if (inZ && brt != sum)
            errors.push_back("line " + std::to_string(n) + ": C405 VL_BRT " + std::to_string(brt) +
                             " is not the sum of its C420 " + std::to_string(sum));
        inZ = false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        const int n = int(i + 1);
        const std::string where = "line " + std::to_string(n);
        // Six characters is the shortest framed line with a four-character register, such as
        // |C001|.
        if (l.size() < 6 || l.front() != '|' || l.back() != '|') {
            errors.push_back(where + ": not framed by pipes");
            continue;
        }
        const auto f = pipes(l);
        const std::string reg = f.empty() ? "" : f[0];
        const auto known = kSpedFields.find(reg);
        if (known == kSpedFields.end()) {
            errors.push_back(where + ": unknown register '" + reg + "'");
            continue;
        }
        // A wrong field count is reported, but the line is still counted and placed; only its
        // field checks are skipped.
        if (f.size() != known->second)
            errors.push_back(where + ": " + reg + " has " + std::to_string(f.size()) + " fields, layout " +
                             std::to_string(known->second));
        // Counting happens before the field checks, so the 9900 and block totals match the lines
        // actually present.
        count[reg]++;
        blockLines[reg[0]]++;
        if ((n == 1) != (reg == "0000"))
            errors.push_back(where + ": 0000 must be the first line");
        // previous is the register of the last framed, known line; for example, a C470 must follow
        // a C460 or another C470.
        if (const auto p = kParents.find(reg); p != kParents.end() && !p->second.count(previous))
            errors.push_back(where + ": " + reg + " after " + previous);
        Record r;
        r.type = reg;
        r.line = n;
        // Fields are keyed "1", "2" and so on, so field "1" is the register name itself.
        for (size_t k = 0; k < f.size(); ++k)
            r.fields[std::to_string(k + 1)] = f[k];
        // field is 1-based, to match the layout numbering, and gives an empty string past the end.
        auto field = [&](size_t k) { return k <= f.size() ? f[k - 1] : std::string(); };
        auto need = [&](bool good, const char *what) {
            if (!good)
                errors.push_back(where + ": " + reg + " " + what + " '" + l + "'");
        };
        if (f.size() == known->second) {
            if (reg == "0000") {
                // 0000 sets the period that every later C405 date must fall within.
                dtIni = field(4), dtFin = field(5);
                need(ddmmyyyy(dtIni) && ddmmyyyy(dtFin), "period dates");
                need(field(14) == "A" || field(14) == "B" || field(14) == "C", "profile");
                need(allDigits(field(7)) && field(7).size() == 14, "CNPJ");
            } else if (reg == "C400") {
                need(field(2) == "2D" || field(2) == "02" || field(2) == "60", "model");
                need(!field(3).empty() && field(3).size() <= 20 && !field(4).empty() && field(4).size() <= 21,
                     "ECF model and serial");
                need(allDigits(field(5)) && field(5).size() <= 3 && std::stoi(field(5)) > 0, "ECF_CX");
            } else if (reg == "C405") {
                // A new C405 closes the previous Z before its own totals start.
                closeZ(n);
                need(ddmmyyyy(field(2)), "DT_DOC");
                // key turns DDMMAAAA into AAAAMMDD so that dates compare as strings.
                const auto key = [](const std::string &d) {
                    return d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2);
                };
                need(ddmmyyyy(field(2)) && ddmmyyyy(dtIni) && key(field(2)) >= key(dtIni) &&
                         key(field(2)) <= key(dtFin),
                     "DT_DOC outside the period");
                need(allDigits(field(3)) && field(3).size() <= 3 && allDigits(field(4)) &&
                         field(4).size() <= 6 && allDigits(field(5)) && field(5).size() <= 9,
                     "counters");
                need(decimal(field(6), 2, false) && decimal(field(7), 2, false), "amounts");
                // Only well-formed amounts open a Z. Otherwise inZ stays false from closeZ, and
                // the following C420 lines are not checked against a total.
                if (decimal(field(6), 2, false) && decimal(field(7), 2, false)) {
                    // GT_FIN, the grand total in field 6, may not be below VL_BRT in field 7.
                    need(hundredths(field(6)) >= hundredths(field(7)), "GT_FIN below VL_BRT");
                    brt = hundredths(field(7));
                    sum = 0;
                    inZ = true;
                }
            } else if (reg == "C420") {
                static const std::regex code(
                    "^([0-9]{2}[TS][0-9]{4}|[TS][0-9]{4}|F[0-9]|I[0-9]|N[0-9]|FS[0-9]|IS[0-9]|"
                    "NS[0-9]|OPNF|DT|DS|DO|AT|AS|AO|Can-T|Can-S|Can-O|IOF)$");
                need(std::regex_match(field(2), code), "COD_TOT_PAR");
                need(decimal(field(3), 2, false), "VLR_ACUM_TOT");
                need(field(4).empty() || (allDigits(field(4)) && field(4).size() == 2), "NR_TOT");
                // These totalizers are left out of the sum that must equal VL_BRT.
                static const std::set<std::string> outside = {"AT", "AS", "OPNF", "DO", "AO", "Can-O", "IOF"};
                if (decimal(field(3), 2, false) && !outside.count(field(2)))
                    sum += hundredths(field(3));
            } else if (reg == "C425") {
                need(!field(2).empty() && decimal(field(3), 3, false) && !field(4).empty() &&
                         decimal(field(5), 2, false),
                     "item summary");
            } else if (reg == "C460") {
                need(field(2) == "2D", "model");
                // COD_SIT 02 marks a cancelled document, which must leave its date and value
                // empty.
                need(field(3) == "00" || field(3) == "01" || field(3) == "02", "COD_SIT");
                need(allDigits(field(4)) && field(4).size() <= 9, "NUM_DOC");
                if (field(3) == "02")
                    need(field(5).empty() && field(6).empty(), "cancelled document with data");
                else
                    need(ddmmyyyy(field(5)) && decimal(field(6), 2, false), "date and value");
                // An optional CPF of 11 digits or a CNPJ of 14 digits.
                need(field(9).empty() ||
                         (allDigits(field(9)) && (field(9).size() == 11 || field(9).size() == 14)),
                     "CPF_CNPJ");
            } else if (reg == "C470") {
                need(!field(2).empty() && decimal(field(3), 3, false) && decimal(field(4), 3, true),
                     "quantities");
                need(decimal(field(6), 2, false), "VL_ITEM");
                // The CST must have three digits, and the CFOP four digits starting with 5.
                need(allDigits(field(7)) && field(7).size() == 3 && allDigits(field(8)) &&
                         field(8).size() == 4 && field(8)[0] == '5',
                     "CST and CFOP");
                need(decimal(field(9), 2, true), "ALIQ_ICMS");
            } else if (reg == "C490") {
                need(allDigits(field(2)) && field(2).size() == 3 && allDigits(field(3)) &&
                         field(3).size() == 4,
                     "CST and CFOP");
                need(decimal(field(4), 2, true) && decimal(field(5), 2, false) &&
                         decimal(field(6), 2, false) && decimal(field(7), 2, false),
                     "amounts");
                // The last two CST digits give the tax situation; for 30, 40, 41, 50 and 60, both
                // base and tax must be zero.
                const std::string cst = field(2).substr(1);
                if (cst == "30" || cst == "40" || cst == "41" || cst == "50" || cst == "60")
                    need(hundredths(field(6)) == 0 && hundredths(field(7)) == 0, "base or tax without tax");
            } else if (reg == "C990" || reg == "0990") {
                // The block count includes the closing line itself, because blockLines was raised
                // before this check.
                need(allDigits(field(2)) && std::stoll(field(2)) == blockLines[reg[0]],
                     "line count of the block");
            } else if (reg == "9990") {
                // 9990 counts block 9 plus the 9999 line that follows it, which is not yet counted
                // here, hence the + 1.
                need(allDigits(field(2)) && std::stoll(field(2)) == blockLines['9'] + 1,
                     "line count of block 9");
            } else if (reg == "9999") {
                // 9999 must equal the file's whole line count and must be its last line.
                need(allDigits(field(2)) && std::stoll(field(2)) == int64_t(lines.size()),
                     "line count of the file");
                need(i + 1 == lines.size(), "9999 not last");
            }
        }
        // C990 closes the last Z of block C even when its own field count is wrong.
        if (reg == "C990")
            closeZ(n);
        // previous is updated for every known register, even one with errors, so a single bad line
        // does not also break the parent check of the lines after it.
        previous = reg;
        res.records.push_back(std::move(r));
    }
    // 9900: one per register present, with its count; its own count too.
    std::map<std::string, int64_t> declared;
    // declared adds up the 9900 lines by the register in field 2 and the count in field 3.
    for (const auto *r : res.of("9900"))
        declared[(*r)["2"]] += r->num("3");
    // Every register present, 9900 included, must be declared with its exact count.
    for (const auto &[reg, c] : count)
        if (declared[reg] != c)
            errors.push_back("9900 of " + reg + ": " + std::to_string(declared[reg]) + ", file has " +
                             std::to_string(c));
    // A register declared in a 9900 must actually appear in the file.
    for (const auto &[reg, c] : declared)
        if (!count.count(reg))
            errors.push_back("9900 counts " + reg + ", which is not in the file");
    return res;
}

} // namespace checker
