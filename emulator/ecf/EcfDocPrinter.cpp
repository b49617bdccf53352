// The document printer: checks, authentication and the paper cut.
#include "emulator/ecf/Ecf.h"
#include "emulator/printout/Check.h"

#include <variant>

using printout::t;

namespace ecf {

Err Ecf::check(const printout::CheckLayout &layout, const std::string &value, const std::string &payee,
               const std::string &city, const std::string &date, const std::string &message) {
    const auto amount = printout::parseCheckAmount(value);
    const auto when = date.empty() ? std::optional<int32_t>(now.date()) : parseDate(date);
    if (!amount || *amount <= 0 || payee.size() > 45 || city.size() > 27 || message.size() > 120 || !when)
        return Err::InvalidParameter;
    if (*amount > printout::kMaxCheckAmount)
        return Err::AmountTooLarge;
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    auto face = printout::checkFace(layout, {*amount, payee, city, message, *when});
    if (const Err *e = std::get_if<Err>(&face))
        return *e;
    // The check goes on the document slot; the roll keeps a copy of its face.
    fx.tapeCoo = s.c.coo;
    print(printout::rule());
    printTitle("CHEQUE BANCO " + layout.bank);
    if (!layout.name.empty())
        print(printout::centre(layout.name));
    const auto &lines = std::get<printout::Lines>(face);
    fx.lines.insert(fx.lines.end(), lines.begin(), lines.end());
    print(printout::rule());
    return Err::None;
}

Err Ecf::authenticate(const std::string &lines, const std::string &text) {
    const auto n = parseCount(lines.empty() ? "0" : lines);
    // The text shares 50 lines' worth of room with the feed; a feed of 50 lifts the limit.
    if (!n || *n > 50 || (*n < 50 && text.size() > size_t(50 - *n)) || text.size() > 618)
        return Err::InvalidParameter;
    fx.tapeCoo = s.c.coo;
    fx.lines.insert(fx.lines.end(), size_t(*n), printout::Line{});
    print(t("AUTENTICAÇÃO ") + now.dmy() + " " + now.hms() + " COO:" + digits(s.c.coo, 6));
    if (!text.empty())
        print(text);
    return Err::None;
}

Err Ecf::cutPaper(int32_t kind) {
    if (kind != 0 && kind != 1)
        return Err::InvalidParameter;
    // Cutting through an open document would split it.
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    fx.tapeCoo = s.c.coo;
    const std::string mark = kind == 1 ? " CORTE PARCIAL " : " CORTE TOTAL ";
    std::string line = printout::rule(kind == 1 ? '-' : '=');
    line.replace((line.size() - mark.size()) / 2, mark.size(), mark);
    print(line);
    return Err::None;
}

} // namespace ecf
