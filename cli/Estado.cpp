// tolvo estado: the printer as a program would find it on opening the port.
#include "cli/Args.h"
#include "cli/Json.h"
#include "cli/Switches.h"
#include "emulator/ecf/Ecf.h"

#include <ostream>
#include <utility>

namespace cli {
namespace {

// One mask of a status byte paired with its caption. meanings() walks a table in order, so the
// order of each array is the order in which the names are printed.
struct Bit {
    int value;
    const char *meaning; // as the console's status dialog names it
};

// ST1 as the library answers it from the state and the switches. ST2 tells only about the
// last command of a program, and a terminal has none: it is 0, with no bit to explain.
const Bit kSt1[] = {{128, "fim do papel"},
                    {64, "pouco papel"},
                    {16, "impressora em erro (tampa aberta)"},
                    {2, "cupom fiscal aberto"}};
// The captions for the fiscal flags byte built in estado. Bits 16 and 64 have no entry, and the
// computation below never sets them.
const Bit kFlags[] = {{1, "cupom fiscal aberto"}, {2, "fechamento do cupom iniciado"},
                      {4, "horário de verão"},    {8, "redução Z do dia emitida"},
                      {32, "redução Z pendente"}, {128, "nenhum cupom permitido hoje"}};

// Keeps the caption of each table entry whose mask is set in value, in table order. Bits with no
// entry are dropped. Example: st1 = 130 sets 128 and 2, giving "fim do papel" and "cupom fiscal
// aberto". N is deduced from the array, so the tables carry no count.
template <size_t N> std::vector<std::string> meanings(int value, const Bit (&bits)[N]) {
    std::vector<std::string> out;
    for (const Bit &b : bits)
        if (value & b.value)
            out.push_back(b.meaning);
    return out;
}

// Joins the parts with ", ". When nothing was joined it returns the none text instead, such as
// "nenhum bit" or "todas desligadas".
std::string joined(const std::vector<std::string> &parts, const std::string &none) {
    std::string s;
    for (const auto &p : parts)
        s += (s.empty() ? "" : ", ") + p;
    return s.empty() ? none : s;
}

// The size > 1 test holds once anything has followed the "[", so a separator goes before every
// element but the first. Each element is escaped by json::str.
std::string jsonList(const std::vector<std::string> &parts) {
    std::string s = "[";
    for (const auto &p : parts)
        s += (s.size() > 1 ? ", " : "") + json::str(p);
    return s + "]";
}

} // namespace

// Reads the ini's switches, opens the memory read only and loads the state and stored switches in
// one read transaction. It then sets the clock and derives ST1, the flags and the day. Every
// refusal is thrown as a Failure, so the only return is kOk.
int estado(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("estado", args, {"--json"}, {});
    if (!a.rest.empty())
        throw Failure{kUsage, "estado: argumento a mais: " + a.rest.front()};
    // The ini is read before the memory is opened, so an unreadable Tolvo.ini refuses the command
    // without the memory being touched.
    const memory::Switches ini = iniSwitches(c);
    auto store = openToRead(c);
    ecf::Ecf e;
    std::map<std::string, bool> stored;
    look(*store, e.s, stored);
    const ecf::State &s = e.s;
    // This must follow look(), because s.dst comes from the memory. The ini's clock shift gets
    // 3600 s more when the stored state is in daylight saving time. e.now then feeds both the
    // shown time and the Z date test below.
    e.begin(ecf::localNow(memory::clockShift(c.ini) + (s.dst ? 3600 : 0)));
    const auto switches = switchStates(stored, ini);
    // on merges the stored switches and the ini's through memory::either. It alone drives ST1 and
    // "responde", while switches is only listed.
    const memory::Switches on = memory::either(memory::storedSwitches(stored), ini);

    // Worked example: the low-paper switch on with a coupon open gives 64 | 2 = 66. Bit 2 here and
    // flag bit 1 below both follow the open coupon.
    int st1 = (on.paperEnd ? 128 : 0) | (on.paperLow ? 64 : 0) | (on.coverOpen ? 16 : 0) |
              (s.doc.kind == ecf::Doc::Coupon ? 2 : 0);
    // Flag 2 needs an open coupon past the items phase. Flags 8 and 128 come together when no
    // movement day is open and the last Z is dated today or later. For example, a Z issued today
    // with the day closed gives 8 | 128 = 136, and with DST on, 140.
    int flags = (s.doc.kind == ecf::Doc::Coupon ? 1 : 0) |
                (s.doc.kind == ecf::Doc::Coupon && s.doc.phase != ecf::Phase::Items ? 2 : 0) |
                (s.dst ? 4 : 0) | (s.movementDate == 0 && s.lastZDate >= e.now.date() ? 8 | 128 : 0) |
                (e.zPending() ? 32 : 0);
    // The closed test comes first, so a closed day never reads as pending. day is a fixed token
    // for JSON, and dayText carries the movement date for people.
    const std::string day = s.movementDate == 0 ? "fechado" : e.zPending() ? "reducao_z_pendente" : "aberto";
    const std::string dayText = s.movementDate == 0 ? "fechado"
                                : e.zPending()
                                    ? "Redução Z pendente (movimento de " + ecf::dmy(s.movementDate) + ")"
                                    : "aberto (movimento de " + ecf::dmy(s.movementDate) + ")";
    const std::string doc = ecf::documentName(s.doc.kind);
    std::ostream &o = *c.out;

    // JSON is chosen by either the global option or the command's own --json.
    if (c.json || a.has("--json")) {
        // Printer texts pass through utf8 because the memory keeps them in Windows-1252. documento
        // and documento_coo turn to null together when documentName gives an empty name. st1 is
        // written even when the printer does not answer, with "responde" false.
        o << "{\n  \"memoria\": " << json::str(c.memory) << ",\n  \"serie\": " << json::str(utf8(s.id.serial))
          << ",\n  \"marca\": " << json::str(utf8(s.id.brand))
          << ",\n  \"modelo\": " << json::str(utf8(s.id.model))
          << ",\n  \"proprietario\": " << json::str(utf8(s.id.owner))
          << ",\n  \"cnpj\": " << json::str(utf8(s.id.cnpj))
          << ",\n  \"data_hora\": " << json::str(e.now.dmy() + " " + e.now.hms())
          << ",\n  \"horario_de_verao\": " << json::boolean(s.dst) << ",\n  \"dia\": " << json::str(day)
          << ",\n  \"movimento\": " << (s.movementDate ? json::str(ecf::dmy(s.movementDate)) : "null")
          << ",\n  \"documento\": " << (doc.empty() ? "null" : json::str(doc))
          << ",\n  \"documento_coo\": " << (doc.empty() ? "null" : json::num(s.doc.coo))
          << ",\n  \"coo\": " << s.c.coo << ",\n  \"ccf\": " << s.c.ccf << ",\n  \"crz\": " << s.c.crz
          << ",\n  \"cro\": " << s.c.cro << ",\n  \"gnf\": " << s.c.gnf << ",\n  \"gt_centavos\": " << s.gt
          << ",\n  \"gt\": " << json::str(ecf::money(s.gt)) << ",\n  \"responde\": " << json::boolean(!on.off)
          << ",\n  \"st1\": " << st1 << ",\n  \"st1_significado\": " << jsonList(meanings(st1, kSt1))
          << ",\n  \"st2\": 0,\n  \"st2_significado\": []"
          << ",\n  \"flags_fiscais\": " << flags
          << ",\n  \"flags_significado\": " << jsonList(meanings(flags, kFlags)) << ",\n  \"chaves\": {";
        // The switches come in the order switchStates returns them, each with its combined state
        // from on().
        for (size_t i = 0; i < switches.size(); ++i)
            o << (i ? ", " : "") << json::str(switches[i].name) << ": " << json::boolean(switches[i].on());
        o << "}\n}\n";
        return kOk;
    }
    o << "Memória:      " << c.memory << '\n'
      << "Impressora:   " << utf8(s.id.brand) << ' ' << utf8(s.id.model) << ", fabricação "
      << utf8(s.id.serial) << ", versão " << utf8(s.id.firmware) << '\n'
      << "Proprietário: " << utf8(s.id.owner) << ", CNPJ " << utf8(s.id.cnpj) << ", IE " << utf8(s.id.ie)
      << '\n'
      << "Data e hora:  " << e.now.dmy() << ' ' << e.now.hms() << (s.dst ? " (horário de verão)" : "") << '\n'
      << "Dia:          " << dayText << '\n'
      << "Documento:    "
      << (doc.empty() ? "nenhum aberto" : doc + " aberto (COO " + ecf::digits(s.doc.coo, 6) + ")") << '\n'
      << "COO: " << ecf::digits(s.c.coo, 6) << "  CCF: " << ecf::digits(s.c.ccf, 6)
      << "  CRZ: " << ecf::digits(s.c.crz, 4) << "  CRO: " << ecf::digits(s.c.cro, 4)
      << "  GNF: " << ecf::digits(s.c.gnf, 6) << '\n'
      << "Grande total: R$ " << ecf::money(s.gt) << '\n';
    // With the off switch on, ST1 and ST2 are replaced by a single line, but the flags are still
    // printed.
    if (on.off)
        o << "Status:       a impressora não responde (chave Desligada)\n";
    else
        o << "ST1:          " << st1 << " (" << joined(meanings(st1, kSt1), "nenhum bit") << ")\n"
          << "ST2:          0 (nenhum comando recusado)\n";
    o << "Flags:        " << flags << " (" << joined(meanings(flags, kFlags), "nenhuma") << ")\n"
      << "Chaves:       ";
    // These are the switches that are on. One that is not stored in the memory is marked as coming
    // from Tolvo.ini.
    std::vector<std::string> lit;
    for (const auto &sw : switches)
        if (sw.on())
            lit.push_back(std::string(sw.name) + (sw.stored ? "" : " (pelo Tolvo.ini)"));
    o << joined(lit, "todas desligadas") << '\n';
    return kOk;
}

} // namespace cli
