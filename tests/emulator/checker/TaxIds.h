#pragma once
// Registrations as the tax validators check them: CPF and CNPJ by their check digits, the
// state registration by the rules of its state, the municipality by the IBGE code's form.
#include <string>

namespace checker {

// 11 digits of a CPF or 14 of a CNPJ with both check digits right (a row of one digit is none).
bool validCpfCnpj(const std::string &digits);
// A state registration of the state: São Paulo's 12-digit form with its two check digits;
// for the states whose rules this checker lacks, digits only (at most 14).
bool validIe(const std::string &digits, const std::string &uf);
// An IBGE municipality code of the state: 7 digits, the state's own two first, and the check
// digit (weights 1 and 2 in turn, digits of each product summed) last.
bool validMunicipality(const std::string &code, const std::string &uf);

} // namespace checker
