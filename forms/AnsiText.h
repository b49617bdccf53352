#pragma once
// The one place where widget text and library text meet: QString <-> cp1252.
#include <QString>
#include <string>

namespace forms {

std::string toAnsi(const QString &text);
QString fromAnsi(const std::string &text);

// A memo's text with its line breaks as CR LF, in cp1252.
std::string memoToAnsi(const QString &plainText);

} // namespace forms
