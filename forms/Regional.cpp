/*
 * Converts text to and from numbers, money, dates and times using one fixed set of regional
 * settings, returned by regional(). Each function applies those separators. The parsers StrToFloat
 * and StrToDate throw base::ConvertError, naming the rejected input, when the text does not fit.
 */
#include "forms/Regional.h"

#include "forms/AnsiText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace forms {

const RegionalSettings &regional() {
    // A function-local static, built once on first use with the struct's defaults and never
    // changed, so every caller sees the same separators.
    static const RegionalSettings settings;
    return settings;
}

int StrToInt(const QString &text) {
    return base::strToInt(toAnsi(text));
}

double StrToFloat(const QString &text) {
    const QString t = text.trimmed();
    const QString dec = QRegularExpression::escape(regional().decimalSeparator);
    // With ',' as the separator this accepts "12", "12,5", ",5", "12," and "1,5e3". It rejects
    // "1.234" because the pattern has no thousands separator.
    static const QString pattern = "^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$";
    const QRegularExpression re(pattern.arg(dec));
    if (!re.match(t).hasMatch())
        throw base::ConvertError("'" + text.toStdString() + "' is not a valid floating point value");
    QString c = t;
    c.replace(regional().decimalSeparator, '.');
    return c.toDouble();
}

QString FormatCurr(double value) {
    const auto &r = regional();
    // Rounds the magnitude to cents and adds the sign last, so -0.004 rounds to 0 and prints with
    // no minus sign.
    const double rounded = std::round(std::fabs(value) * 100.0) / 100.0;
    QString digits = QString::number(rounded, 'f', r.currencyDecimals);
    // QString::number always writes a dot, whatever the regional separator, so the split is on
    // '.'.
    QString whole = digits.section('.', 0, 0), frac = digits.section('.', 1, 1);
    // Inserts from the right every three digits. "1234567" gets a separator at 4 and then at 1,
    // giving "1.234.567". Stopping before index 0 keeps a separator from leading the number.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, r.thousandSeparator);
    QString text = r.currencySymbol + " " + whole;
    if (r.currencyDecimals > 0)
        text += r.decimalSeparator + frac;
    // Example: -1234.5 gives "-R$ 1.234,50".
    return value < 0 && rounded != 0 ? "-" + text : text;
}

QString FloatToStr(double value) {
    // Up to 15 significant digits, and 'g' drops trailing zeros: 2.5 gives "2.5" and then "2,5".
    QString s = QString::number(value, 'g', 15);
    s.replace('.', regional().decimalSeparator);
    return s;
}

QString DateToStr(const QDate &date) {
    const QChar s = regional().dateSeparator;
    return date.toString(QString("dd%1MM%1yyyy").arg(s));
}

QDate StrToDate(const QString &text) {
    const QStringList parts = text.trimmed().split(regional().dateSeparator);
    bool ok = parts.size() == 3;
    int d = 0, m = 0, y = 0;
    if (ok) {
        bool a, b, c;
        d = parts[0].toInt(&a);
        m = parts[1].toInt(&b);
        y = parts[2].toInt(&c);
        ok = a && b && c && !parts[2].isEmpty();
        // Years of one or two digits are widened: "24" becomes 2024, "85" becomes 1985 and "5"
        // becomes 2005.
        if (ok && parts[2].size() <= 2)
            y += y < 50 ? 2000 : 1900;
    }
    // An impossible date such as 31/02/2024 yields an invalid QDate rather than an error, so the
    // isValid check below catches it.
    const QDate date(y, m, d);
    if (!ok || !date.isValid())
        throw base::ConvertError("'" + text.toStdString() + "' is not a valid date");
    return date;
}

QString TimeToStr(const QTime &time) {
    const QChar s = regional().timeSeparator;
    return time.toString(QString("hh%1mm%1ss").arg(s));
}

} // namespace forms
