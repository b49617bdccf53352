/*
 * Converts between Qt strings and cp1252 bytes by way of UTF-8, and gives memo text CR LF line
 * breaks.
 */
#include "forms/AnsiText.h"

#include "base/Cp1252.h"

namespace forms {

std::string toAnsi(const QString &text) {
    return base::utf8ToCp1252(text.toStdString());
}

QString fromAnsi(const std::string &text) {
    return QString::fromStdString(base::cp1252ToUtf8(text));
}

std::string memoToAnsi(const QString &plainText) {
    QString t = plainText;
    // CR LF is folded to LF first and lone CR next, so the final LF to CR LF step never doubles a
    // break: "a\r\nb\rc" becomes "a\r\nb\r\nc".
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    t.replace("\n", "\r\n");
    return toAnsi(t);
}

} // namespace forms
