// Every error text the printer can give fits, whole, in the 99 characters a caller may prepare
// for it: each error's own text, and each with every detail the sources can add to it. The
// details are read from the printer's sources, so a new refusal is checked the day it is written.
#include "emulator/files/Sintegra.h"
#include "emulator/model/Errors.h"
#include "tests/emulator/Printer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace emutest {
namespace {

namespace fs = std::filesystem;
using ecf::Err;

// Every code the printer has: those with a text of their own.
std::vector<Err> allCodes() {
    std::vector<Err> codes;
    for (int i = 0; i < 128; ++i)
        if (ecf::errorText(Err(i)) != "Erro desconhecido")
            codes.push_back(Err(i));
    return codes;
}

// The widest text a value of a refusal's computed part takes (a date, a slot number).
const std::map<std::string, size_t> kComputed = {
    {"digits(held + 1, 2)", 2},   {"dmy(s.movementDate)", 10}, {"l.substr(8, 2)", 2},
    {"l.substr(5, 2)", 2},        {"l.substr(0, 4)", 4},       {"l.substr(11, 8)", 8},
    {"slotNamed(own, name)", 12}, // " já tem nome"
};

const std::map<std::string, Err> kNames = {
    {"InvalidParameter", Err::InvalidParameter},
    {"MemoryFault", Err::MemoryFault},
    {"AmountTooLarge", Err::AmountTooLarge},
    {"ClockBehind", Err::ClockBehind},
    {"AlreadyProgrammed", Err::AlreadyProgrammed},
    {"WrongProfile", Err::WrongProfile},
    {"CheckAmountBeyondLayout", Err::CheckAmountBeyondLayout},
    {"CheckTextBeyondLayout", Err::CheckTextBeyondLayout},
};

std::string readAll(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text from `from` to the parenthesis that closes the one before it, string literals skipped.
std::string argumentsAt(const std::string &src, size_t from) {
    int depth = 1;
    for (size_t i = from; i < src.size(); ++i) {
        if (src[i] == '"') {
            for (++i; i < src.size() && src[i] != '"'; ++i)
                if (src[i] == '\\')
                    ++i;
        } else if (src[i] == '(' || src[i] == '{') {
            ++depth;
        } else if ((src[i] == ')' || src[i] == '}') && --depth == 0) {
            return src.substr(from, i - from);
        }
    }
    return {};
}

// Splits at commas outside literals and brackets.
std::vector<std::string> split(const std::string &args) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        if (c == '"') {
            const size_t start = i;
            for (++i; i < args.size() && args[i] != '"'; ++i)
                if (args[i] == '\\')
                    ++i;
            parts.back() += args.substr(start, i - start + 1);
            continue;
        }
        depth += c == '(' || c == '{' ? 1 : c == ')' || c == '}' ? -1 : 0;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string trim(const std::string &t) {
    const size_t a = t.find_first_not_of(" \n\t"), b = t.find_last_not_of(" \n\t");
    return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// The widest text a detail expression gives: the longer side of a ?:, literals joined by +
// with the computed parts at their widest. Empty with `why` set when it cannot be told.
std::vector<std::string> widest(const std::string &expr, const std::string &file, std::string &why) {
    std::string e = trim(expr);
    // cond ? a : b, outside literals
    int depth = 0;
    size_t q = std::string::npos, colon = std::string::npos;
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i] == '"') {
            for (++i; i < e.size() && e[i] != '"'; ++i)
                if (e[i] == '\\')
                    ++i;
            continue;
        }
        depth += e[i] == '(' ? 1 : e[i] == ')' ? -1 : 0;
        if (depth == 0 && e[i] == '?' && q == std::string::npos)
            q = i;
        else if (depth == 0 && e[i] == ':' && q != std::string::npos && e[i + 1] != ':' && e[i - 1] != ':')
            colon = i;
    }
    if (q != std::string::npos && colon != std::string::npos) {
        auto a = widest(e.substr(q + 1, colon - q - 1), file, why),
             b = widest(e.substr(colon + 1), file, why);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // operands joined by +
    std::string text;
    std::string operand;
    auto flush = [&]() -> bool {
        const std::string o = trim(operand);
        operand.clear();
        if (o.empty())
            return true;
        if (o.front() == '"') {
            // adjacent literals, escapes kept as one character each
            for (size_t i = 0; i < o.size(); ++i) {
                if (o[i] != '"')
                    continue;
                for (++i; i < o.size() && o[i] != '"'; ++i) {
                    if (o[i] == '\\') {
                        ++i;
                        text += '?';
                    } else {
                        text += o[i];
                    }
                }
            }
            return true;
        }
        if (const auto c = kComputed.find(o); c != kComputed.end()) {
            text += std::string(c->second, '9');
            return true;
        }
        // A name given its text elsewhere in the file: NAME = "...";
        std::smatch m;
        if (std::regex_match(o, std::regex("[A-Za-z_]\\w*")) &&
            std::regex_search(file, m, std::regex("\\b" + o + "\\s*=\\s*(\"[^;]*\");"))) {
            const auto inner = widest(m[1].str(), file, why);
            if (inner.size() == 1) {
                text += inner.front();
                return true;
            }
        }
        why = "a detail whose width is not known: " + o;
        return false;
    };
    depth = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        depth += e[i] == '(' ? 1 : e[i] == ')' ? -1 : 0;
        if (e[i] == '"') {
            const size_t start = i;
            for (++i; i < e.size() && e[i] != '"'; ++i)
                if (e[i] == '\\')
                    ++i;
            operand += e.substr(start, i - start + 1);
        } else if (e[i] == '+' && depth == 0) {
            if (!flush())
                return {};
        } else {
            operand += e[i];
        }
    }
    if (!flush())
        return {};
    return {text};
}

struct Found {
    std::string where, detail;
    std::vector<Err> codes;
};

// Every refusal with a detail in the printer's sources: the codes it goes with and its widest text.
std::vector<Found> refusalsInSources(std::vector<std::string> &unreadable) {
    std::vector<Found> found;
    const std::regex call(R"((badParameter|\brefuse|\bsetError|Misfit)\s*[\(\{])");
    for (const char *layer : {"ecf", "api", "files", "printout"}) {
        for (const auto &entry : fs::directory_iterator(fs::path(DEMOZEL_EMULATOR_DIR) / layer)) {
            if (entry.path().extension() != ".cpp")
                continue;
            const std::string src = readAll(entry.path());
            for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator();
                 ++it) {
                const size_t at = size_t(it->position(0) + it->length(0));
                if (it->position(0) > 0 && src[size_t(it->position(0) - 1)] == ':')
                    continue; // its definition
                const std::string where =
                    entry.path().filename().string() + ":" +
                    std::to_string(std::count(src.begin(), src.begin() + long(at), '\n') + 1);
                const auto args = split(argumentsAt(src, at));
                std::vector<Err> codes;
                std::string detail;
                if ((*it)[1] == "badParameter") {
                    codes = {Err::InvalidParameter};
                    detail = args[0];
                } else {
                    if (args.size() < 2)
                        continue; // not a refusal with a detail
                    std::string code = trim(args[0]);
                    if (code.rfind("ecf::", 0) == 0)
                        code = code.substr(5);
                    if (code.rfind("Err::", 0) == 0) {
                        const auto n = kNames.find(code.substr(5));
                        if (n == kNames.end()) {
                            unreadable.push_back(where + ": add " + code + " to kNames");
                            continue;
                        }
                        codes = {n->second};
                    } else {
                        codes = allCodes(); // decided at run time: any
                    }
                    detail = args[1];
                }
                // Details handed on (the Sintegra informant's, a check's field) are read where made.
                const std::string d = trim(detail);
                if (d == "beyond" || d == "misfit->field" || d == "s.ecf.detail")
                    continue;
                std::string why;
                const auto texts = widest(detail, src, why);
                if (texts.empty())
                    unreadable.push_back(where + ": " + why);
                for (const auto &t : texts)
                    found.push_back({where, t, codes});
            }
        }
    }
    return found;
}

TEST(ErrorTexts, EveryCodesOwnTextFits) {
    const auto codes = allCodes();
    for (Err e : {Err::None, Err::InvalidParameter, Err::ValueBeyondField, Err::OutputIsMemory})
        EXPECT_NE(std::find(codes.begin(), codes.end(), e), codes.end()) << int(e);
    for (Err e : codes)
        EXPECT_LE(ecf::cp1252Length(ecf::errorText(e)), ecf::kMaxErrorText) << ecf::errorText(e);
}

TEST(ErrorTexts, EveryDetailFitsWholeBesideItsCode) {
    std::vector<std::string> unreadable;
    const auto found = refusalsInSources(unreadable);
    for (const auto &u : unreadable)
        ADD_FAILURE() << u;
    EXPECT_GT(found.size(), 80u) << "the sources were not read";
    for (const auto &f : found)
        for (Err e : f.codes) {
            const std::string text = ecf::errorText(e) + " - " + f.detail;
            EXPECT_LE(ecf::cp1252Length(text), ecf::kMaxErrorText) << f.where << ": " << text;
        }
    // The informant's data of Sintegra, each past its field.
    const std::string longText(40, 'x');
    for (int field = 0; field < 10; ++field) {
        files::Informant who;
        std::string *parts[] = {&who.company, &who.street,     &who.number, &who.complement, &who.district,
                                &who.city,    &who.postalCode, &who.phone,  &who.fax,        &who.contact};
        *parts[field] = longText;
        const char *beyond = files::informantBeyond(who);
        ASSERT_NE(beyond, nullptr) << field;
        EXPECT_LE(ecf::cp1252Length(ecf::errorText(Err::InvalidParameter, beyond)), ecf::kMaxErrorText)
            << beyond;
    }
}

// A detail too long for the bound loses whole words for an ellipsis, never half a word.
TEST(ErrorTexts, OverlongDetailLosesWholeWords) {
    const std::string text =
        ecf::errorText(Err::ClockBehind, std::string(20, 'a') + " " + std::string(50, 'b'));
    EXPECT_EQ(text, ecf::errorText(Err::ClockBehind) + " - " + std::string(20, 'a') + "\u2026");
    EXPECT_LE(ecf::cp1252Length(text), ecf::kMaxErrorText);
}

using ErrorTextsApiTest = PrinterTest;

// The daylight-saving refusal kept its last word once cut at 100 characters.
TEST_F(ErrorTextsApiTest, DaylightSavingRefusalIsWhole) {
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 1);
    sellCoupon();
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 0);
    EXPECT_EQ(errorCode(), 79);
    const std::string text = errorTextUtf8();
    EXPECT_LE(errorText().size(), 99u) << text;
    EXPECT_EQ(text.substr(text.size() - std::string("documento").size()), "documento") << text;
}

// The warnings after a command that ran, all at once.
TEST_F(ErrorTextsApiTest, EveryWarningFits) {
    settings("PoucoPapel=1\nFimPapel=1\nTampaAberta=1\n");
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM, -27).size(), 6u);
    EXPECT_NE(errorTextUtf8().find("Tampa aberta"), std::string::npos) << errorTextUtf8();
    EXPECT_LE(errorText().size(), 99u);
}

} // namespace
} // namespace emutest
