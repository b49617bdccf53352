#pragma once
// Bank checks on the document printer. A check's face is a grid of Linhas x Colunas
// characters whose fields stand where the bank's section of "Cheques.ini" puts them:
//
//   [001]                 the bank code the client sends (a code "1" also finds "001")
//   Nome=Banco do Brasil  printed above the check (optional)
//   Linhas=10             lines of the face, 1 to 30
//   Colunas=48            columns of the face, 1 to 48 (the paper's width)
//   Valor=1,31,18         amount in figures: line, column, length (right-aligned, '*' before)
//   Extenso1=3,6,43       amount in words, first line (words never split, '*' after)
//   Extenso2=4,1,48       further lines of the words (optional)
//   Extenso3=5,1,48
//   Favorecido=6,4,45     payee (optional field; needed for a payee)
//   Cidade=8,1,24         city (optional field; needed for a city)
//   Data=8,26,23          date as "30 de julho de 2007" (optional)
//   Mensagem=10,1,48      message; goes on over the next lines, same column and length
//
// Texts are cp1252, as on the paper.
#include "emulator/model/Errors.h"
#include "emulator/model/Money.h"
#include "emulator/printout/Paper.h"

#include <optional>
#include <string>
#include <variant>

namespace printout {

struct CheckField {
    int line = 0, column = 0, length = 0; // 1-based; length 0: the field is absent
    bool present() const { return length > 0; }
};

struct CheckLayout {
    std::string bank, name; // the section as found, and its Nome
    int lines = 0, columns = 0;
    CheckField value, words[3], payee, city, date, message;
};

// The bank's layout from the ini file at path:
// CheckFileMissing when the file cannot be read, BankUnknown when no section names the bank,
// CheckLayoutInvalid when a key is missing or malformed, a field leaves the face or two fields
// overlap (the message by its first line; its further lines must not cover a field either).
std::variant<CheckLayout, ecf::Err> readCheckLayout(const std::string &path, const std::string &bank);

// The amount in words in Portuguese, as written on checks: "vinte e um reais e quinze
// centavos", "um milhão de reais". Up to 999.999.999,99.
std::string amountInWords(ecf::Cents amount);

// The largest amount a check takes.
constexpr ecf::Cents kMaxCheckAmount = 99999999999;

// A check amount as an operator types it: "1234,56", "1.234,56", "1234.5", "1.000".
std::optional<ecf::Cents> parseCheckAmount(std::string_view text);

// "30 de julho de 2007" for yyyymmdd.
std::string dateInWords(int32_t date);

struct CheckText {
    ecf::Cents amount = 0;
    std::string payee, city, message;
    int32_t date = 0; // yyyymmdd
};

// Why a face does not fit: CheckAmountBeyondLayout for the amount in figures or in words,
// CheckTextBeyondLayout for the payee, the city, the date or the message; `field` names which
// (UTF-8, for the error text).
struct Misfit {
    ecf::Err err;
    const char *field;
};

// The face of the check, one line per line of the layout (trailing blanks cut), or why it does
// not fit.
std::variant<Lines, Misfit> checkFace(const CheckLayout &layout, const CheckText &text);

} // namespace printout
