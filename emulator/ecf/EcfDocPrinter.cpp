// The document printer: checks, authentication and the paper cut.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Printable.h"
#include "emulator/printout/Check.h"

#include <variant>

using printout::t;

namespace ecf {

// Every argument is checked before any state changes: amount, the three text fields, then the
// date, then the amount ceiling, then whether a document is open. A face that does not fit the
// layout is refused before anything prints.
Err Ecf::check(const printout::CheckLayout &layout, const std::string &value, const std::string &payee,
               const std::string &city, const std::string &date, const std::string &message) {
    const auto amount = printout::parseCheckAmount(value);
    // An empty date takes today's date; a date that does not parse is reported only after the
    // payee, city and message checks pass.
    const auto when = date.empty() ? std::optional<int32_t>(now.date()) : parseDate(date);
    if (!amount || *amount <= 0)
        return badParameter("Valor: 1234,56, 1.234,56 ou 1234.56");
    if (payee.size() > 45 || !printable(payee))
        return badParameter("Favorecido: até 45 caracteres imprimíveis");
    if (city.size() > 27 || !printable(city))
        return badParameter("Cidade: até 27 caracteres imprimíveis");
    if (message.size() > 120 || !printable(message, true))
        return badParameter("Mensagem: até 120 caracteres imprimíveis");
    if (!when)
        return badParameter("Data: ddmmaa, dd/mm/aa ou dd/mm/aaaa, ou vazia");
    if (*amount > printout::kMaxCheckAmount)
        return refuse(Err::AmountTooLarge, "Valor: até 999.999.999,99");
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    auto face = printout::checkFace(layout, {*amount, payee, city, message, *when});
    // checkFace yields either the check's lines or a Misfit that names the error and the field
    // that did not fit the layout.
    if (const auto *misfit = std::get_if<printout::Misfit>(&face))
        return refuse(misfit->err, misfit->field);
    // The check goes on the document slot; the roll keeps a copy of its face.
    fx.tapeCoo = s.c.coo;
    print(printout::rule());
    printTitle("CHEQUE BANCO " + layout.bank);
    if (!layout.name.empty())
        print(printout::centre(layout.name));
    // Only the Lines alternative can remain here, since a Misfit has already returned.
    const auto &lines = std::get<printout::Lines>(face);
    fx.lines.insert(fx.lines.end(), lines.begin(), lines.end());
    print(printout::rule());
    return Err::None;
}

Err Ecf::authenticate(const std::string &lines, const std::string &text) {
    // An empty count means no feed. With "10" the text may have up to 40 characters; with "50"
    // only the general 618-character cap applies.
    const auto n = parseCount(lines.empty() ? "0" : lines);
    if (!n || *n > 50)
        return badParameter("Linhas: de 00 a 50");
    // The text shares 50 lines' worth of room with the feed; a feed of 50 lifts the limit.
    if ((*n < 50 && text.size() > size_t(50 - *n)) || text.size() > 618 || !printable(text))
        return badParameter("Texto: até 50 menos as linhas caracteres imprimíveis");
    fx.tapeCoo = s.c.coo;
    // The feed is n empty lines put on the roll ahead of the stamp.
    fx.lines.insert(fx.lines.end(), size_t(*n), printout::Line{});
    print(t("AUTENTICAÇÃO ") + now.dmy() + " " + now.hms() + " COO:" + digits(s.c.coo, 6));
    if (!text.empty())
        print(text);
    return Err::None;
}

Err Ecf::cutPaper(int32_t kind) {
    // 0 gives a total cut drawn with '=', and 1 a partial cut drawn with '-'.
    if (kind != 0 && kind != 1)
        return badParameter("Corte: 0 (total) ou 1 (parcial)");
    // Cutting through an open document would split it.
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    fx.tapeCoo = s.c.coo;
    const std::string mark = kind == 1 ? " CORTE PARCIAL " : " CORTE TOTAL ";
    std::string line = printout::rule(kind == 1 ? '-' : '=');
    // Centres the mark over the rule. For example, on a 48-character rule the 13-character " CORTE
    // TOTAL " starts at (48 - 13) / 2 = 17.
    line.replace((line.size() - mark.size()) / 2, mark.size(), mark);
    print(line);
    return Err::None;
}

} // namespace ecf
