/*
 * Reads a bank's check layout from an ini file, writes an amount in Portuguese words, parses an
 * amount as an operator types it, and paints a check face. readCheckLayout finds the bank's
 * section, retrying a short numeric code padded with zeros, then validates the grid size and each
 * field and rejects any two fields that overlap. checkFace fills a blank Face grid in a fixed
 * order: figures, words, payee, city, date, message. It stops at the first one that does not fit
 * and returns a Misfit naming it. Face::put assumes its fields lie on the face, so layouts should
 * come from readCheckLayout, which checks them with onFace.
 */
#include "emulator/printout/Check.h"

#include "base/IniProfile.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace printout {
namespace {

using ecf::Cents;
using ecf::Err;

// ---- Layout ---------------------------------------------------------------------------------

std::optional<int> number(std::string_view text) {
    // Surrounding spaces are trimmed, then at most four digits are accepted with no sign, giving
    // 0..9999. For example, " 31 " gives 31, while "12a" or an empty text gives nothing.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "line,column,length"; nothing when malformed.
std::optional<CheckField> field(const std::string &text) {
    // b stays npos when there is no first comma, so both commas are required. Extra commas end up
    // in the length and make it fail: "1,2,3,4" gives the length "3,4", which is rejected.
    const size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
    if (b == std::string::npos)
        return std::nullopt;
    const auto line = number(std::string_view(text).substr(0, a));
    const auto column = number(std::string_view(text).substr(a + 1, b - a - 1));
    const auto length = number(std::string_view(text).substr(b + 1));
    if (!line || !column || !length)
        return std::nullopt;
    return CheckField{*line, *column, *length};
}

// column + length - 1 is the last cell used. With 48 columns, "1,31,18" ends exactly at column 48
// and fits.
bool onFace(const CheckLayout &l, const CheckField &f) {
    return f.line >= 1 && f.line <= l.lines && f.column >= 1 && f.length >= 1 &&
           f.column + f.length - 1 <= l.columns;
}

// Whether two fields share a cell on a line: the one written later would overwrite the other.
bool overlap(const CheckField &a, int aLine, const CheckField &b) {
    // Columns are compared as half-open ranges [column, column + length). aLine lets a later row
    // of the message be tested at a line other than a.line. An absent field never overlaps
    // anything.
    return a.present() && b.present() && aLine == b.line && a.column < b.column + b.length &&
           b.column < a.column + a.length;
}

// Every present field but the message; the message's first line is checked with them.
std::vector<const CheckField *> fixedFields(const CheckLayout &l) {
    // Absent fields are returned as well; overlap() ignores them.
    return {&l.value, &l.words[0], &l.words[1], &l.words[2], &l.payee, &l.city, &l.date};
}

// ---- Words ----------------------------------------------------------------------------------

const char *const kUnits[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                              "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                              "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const kHundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
std::string group(int n) {
    // 100 is "cem", while 101 is "cento e um", 21 is "vinte e um" and 200 is "duzentos". Callers
    // pass only non-zero groups, because 0 would give an empty string.
    if (n == 100)
        return "cem";
    std::string out = kHundreds[n / 100];
    const int rest = n % 100;
    const auto add = [&out](const std::string &part) { out += (out.empty() ? "" : " e ") + part; };
    if (rest >= 20) {
        add(kTens[rest / 10]);
        if (rest % 10)
            add(kUnits[rest % 10]);
    } else if (rest) {
        add(kUnits[rest]);
    }
    return out;
}

// 1 to 999.999.999: the groups are joined by "e" only before the last one, and only when
// that one is below a hundred or a round hundred ("mil e um", "mil cento e um").
std::string whole(int64_t n) {
    struct Part {
        int value;
        std::string text;
    };
    std::vector<Part> parts;
    // For example, 1001 gives "mil e um", 1101 gives "mil cento e um", and 2000000 gives "dois
    // milhões". A thousands group of 1 is "mil", not "um mil".
    const int millions = int(n / 1000000), thousands = int(n / 1000 % 1000), units = int(n % 1000);
    if (millions)
        parts.push_back({millions, group(millions) + (millions == 1 ? " milhão" : " milhões")});
    if (thousands)
        parts.push_back({thousands, thousands == 1 ? "mil" : group(thousands) + " mil"});
    if (units)
        parts.push_back({units, group(units)});
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) {
            const bool last = i + 1 == parts.size();
            out += last && (parts[i].value < 100 || parts[i].value % 100 == 0) ? " e " : " ";
        }
        out += parts[i].text;
    }
    return out;
}

// ---- Face -----------------------------------------------------------------------------------

struct Face {
    std::vector<std::string> rows;
    // Every row starts as columns spaces. put replaces exactly text.size() characters, so a row
    // keeps its width as long as the text stays within its field.
    Face(int lines, int columns) : rows(size_t(lines), std::string(size_t(columns), ' ')) {}
    void put(const CheckField &f, int lineOffset, const std::string &text) {
        rows[size_t(f.line - 1 + lineOffset)].replace(size_t(f.column - 1), text.size(), text);
    }
};

// Words into the lines of the amount in words, never split; the room left is starred out.
bool putWords(Face &face, const CheckLayout &l, const std::string &words) {
    // Greedy filling: each present words line takes as many whole words as fit, and absent lines
    // are skipped. For example, "vinte e um reais" in a 10-column field puts "vinte e um" on one
    // line and "reais" on the next. A single word longer than the field never fits, so the result
    // is false.
    size_t next = 0;
    for (const CheckField &f : l.words) {
        if (!f.present())
            continue;
        std::string text;
        while (next < words.size()) {
            size_t end = words.find(' ', next);
            if (end == std::string::npos)
                end = words.size();
            const size_t add = (text.empty() ? 0 : 1) + end - next;
            if (text.size() + add > size_t(f.length))
                break;
            text += (text.empty() ? "" : " ") + words.substr(next, end - next);
            // next skips the space. After the last word it becomes size + 1, which still satisfies
            // the check of next >= words.size().
            next = end + 1;
        }
        face.put(f, 0, text + std::string(size_t(f.length) - text.size(), '*'));
    }
    return next >= words.size();
}

// A text in its field: empty texts need no field.
bool putText(Face &face, const CheckField &f, const std::string &text) {
    // A non-empty text needs a present field no shorter than the text; it is written left-aligned
    // with no padding.
    if (text.empty())
        return true;
    if (!f.present() || text.size() > size_t(f.length))
        return false;
    face.put(f, 0, text);
    return true;
}

// The message's lines, folded at the field's length, from the field's line downwards; a line
// that would cover another field does not fit.
bool putMessage(Face &face, const CheckLayout &l, const std::string &message) {
    if (message.empty())
        return true;
    if (!l.message.present())
        return false;
    const CheckField &f = l.message;
    const size_t width = size_t(f.length);
    int row = 0;
    size_t start = 0;
    while (true) {
        size_t end = message.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = message.size();
        // The condition at == start lets an empty line still take a row, so "a\n\nb" uses three
        // rows. A longer line is cut every width characters, even in the middle of a word.
        for (size_t at = start; at == start || at < end; at += width) {
            if (f.line + row > l.lines)
                return false;
            // Each row is tested against the fixed fields, since only the first row was checked
            // when the layout was read.
            for (const CheckField *other : fixedFields(l))
                if (overlap(f, f.line + row, *other))
                    return false;
            face.put(f, row++, message.substr(at, std::min(width, end - at)));
        }
        if (end == message.size())
            return true;
        // "\r\n" counts as one break. A message ending in a break loops once more and prints an
        // empty last row, which also has to fit.
        start = end + (message.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

} // namespace

std::variant<CheckLayout, Err> readCheckLayout(const std::string &path, const std::string &bank) {
    if (!std::ifstream(path, std::ios::binary))
        return Err::CheckFileMissing;
    CheckLayout l;
    // key reads l.bank, which is captured by reference, so padding the code below redirects every
    // later lookup.
    const auto key = [&](const char *name) { return base::iniRead(path, l.bank, name); };
    // A section is known by any key of a layout; one with none cannot be told from a missing one.
    const auto known = [&] {
        for (const char *k : {"Linhas", "Colunas", "Valor", "Extenso1", "Nome"})
            if (key(k))
                return true;
        return false;
    };
    l.bank = bank;
    const bool digits = !bank.empty() && bank.find_first_not_of("0123456789") == std::string::npos;
    bool found = known();
    // "1" is retried as "001" only after the first lookup fails. Codes of three or more digits, or
    // codes that are not all digits, are never padded.
    if (!found && digits && bank.size() < 3) {
        l.bank = std::string(3 - bank.size(), '0') + bank;
        found = known();
    }
    if (!found)
        return Err::BankUnknown;
    const auto lines = key("Linhas");
    l.name = key("Nome").value_or("");
    const auto height = number(lines.value_or("")), width = number(key("Colunas").value_or(""));
    if (!height || !width || *height < 1 || *height > 30 || *width < 1 || *width > kWidth)
        return Err::CheckLayoutInvalid;
    l.lines = *height;
    l.columns = *width;
    const struct {
        const char *key;
        CheckField *field;
        bool required;
    } fields[] = {
        {"Valor", &l.value, true},        {"Extenso1", &l.words[0], true}, {"Extenso2", &l.words[1], false},
        {"Extenso3", &l.words[2], false}, {"Favorecido", &l.payee, false}, {"Cidade", &l.city, false},
        {"Data", &l.date, false},         {"Mensagem", &l.message, false},
    };
    // Valor and Extenso1 must be present. An optional key may be absent, but if it is present and
    // malformed or off the face, the layout is invalid.
    for (const auto &f : fields) {
        const auto text = key(f.key);
        if (!text && !f.required)
            continue;
        const auto parsed = text ? field(*text) : std::nullopt;
        if (!parsed || !onFace(l, *parsed))
            return Err::CheckLayoutInvalid;
        *f.field = *parsed;
    }
    // Fields laid over one another would print one over the other: a broken layout.
    std::vector<const CheckField *> all = fixedFields(l);
    // Each pair is compared once, each field at its own line; the message takes part by its first
    // line only.
    all.push_back(&l.message);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (overlap(*all[i], all[i]->line, *all[j]))
                return Err::CheckLayoutInvalid;
    return l;
}

// For example, 2115 gives "vinte e um reais e quinze centavos", 100 gives "um real", and 5 gives
// "cinco centavos". Zero and negative amounts give "zero reais".
std::string amountInWords(Cents amount) {
    if (amount <= 0)
        return t("zero reais");
    const int64_t reais = amount / 100;
    const int cents = int(amount % 100);
    std::string out;
    if (reais) {
        out = whole(reais);
        if (reais == 1)
            out += " real";
        else
            out += reais % 1000000 == 0 ? " de reais" : " reais"; // "um milhão de reais"
    }
    if (cents)
        out += (out.empty() ? "" : " e ") + group(cents) + (cents == 1 ? " centavo" : " centavos");
    return t(out);
}

std::optional<Cents> parseCheckAmount(std::string_view text) {
    // Dots group thousands when every group after the first has three digits ("1.000",
    // "1.234,56"); otherwise a dot is the decimal separator ("10.50").
    const size_t comma = text.find(',');
    const std::string_view integer = text.substr(0, comma);
    bool grouped = integer.find('.') != std::string_view::npos;
    size_t from = 0;
    // The loop runs while grouped holds, so the first bad group ends it. For example, "1.234,56"
    // splits into "1" and "234" and becomes "1234,56", while "10.50" fails at "50" and is parsed
    // as given.
    for (bool first = true; grouped; first = false) {
        const size_t dot = integer.find('.', from);
        const size_t length = (dot == std::string_view::npos ? integer.size() : dot) - from;
        grouped = first ? length >= 1 && length <= 3 : length == 3;
        if (dot == std::string_view::npos)
            break;
        from = dot + 1;
    }
    if (!grouped)
        return ecf::parseDecimal(text, 2);
    std::string plain;
    for (char c : integer)
        if (c != '.')
            plain += c;
    if (comma != std::string_view::npos)
        plain += text.substr(comma);
    return ecf::parseDecimal(plain, 2);
}

// For example, 20070730 gives "30 de julho de 2007". The day is not zero-padded and is not
// checked; a month outside 1..12 gives an empty text, which putText then leaves unprinted.
std::string dateInWords(int32_t date) {
    static const char *const months[] = {"janeiro",  "fevereiro", "março",    "abril",
                                         "maio",     "junho",     "julho",    "agosto",
                                         "setembro", "outubro",   "novembro", "dezembro"};
    const int month = date / 100 % 100;
    if (month < 1 || month > 12)
        return "";
    return std::to_string(date % 100) + " de " + t(months[month - 1]) + " de " + std::to_string(date / 10000);
}

std::variant<Lines, Misfit> checkFace(const CheckLayout &l, const CheckText &text) {
    Face face(l.lines, l.columns);
    const std::string figures = ecf::money(text.amount);
    // The figures are right-aligned by padding with '*' on the left. A figure text longer than the
    // field is a Misfit.
    if (figures.size() > size_t(l.value.length))
        return Misfit{Err::CheckAmountBeyondLayout, "Valor em algarismos"};
    face.put(l.value, 0, std::string(size_t(l.value.length) - figures.size(), '*') + figures);
    if (!putWords(face, l, amountInWords(text.amount)))
        return Misfit{Err::CheckAmountBeyondLayout, "Valor por extenso"};
    if (!putText(face, l.payee, text.payee))
        return Misfit{Err::CheckTextBeyondLayout, "Favorecido"};
    if (!putText(face, l.city, text.city))
        return Misfit{Err::CheckTextBeyondLayout, "Cidade"};
    if (l.date.present() && !putText(face, l.date, dateInWords(text.date)))
        return Misfit{Err::CheckTextBeyondLayout, "Data por extenso"};
    if (!putMessage(face, l, text.message))
        return Misfit{Err::CheckTextBeyondLayout, "Mensagem"};
    Lines out;
    for (std::string &row : face.rows) {
        // On an all-blank row, find_last_not_of returns npos and npos + 1 wraps to 0, so the row
        // becomes empty.
        row.erase(row.find_last_not_of(' ') + 1);
        out.push_back({row, false});
    }
    return out;
}

} // namespace printout
