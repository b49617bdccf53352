#pragma once
// Conversions and formats of the regional settings the program assumes (Brazilian: decimal
// comma, dd/mm/yyyy, "R$"). A failed conversion raises base::ConvertError with the
// platform's text; it reaches the application's general error handler.
#include "base/Convert.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace forms {

struct RegionalSettings {
    QChar decimalSeparator = ',';
    QChar thousandSeparator = '.';
    QChar dateSeparator = '/';
    QChar timeSeparator = ':';
    QString currencySymbol = "R$";
    int currencyDecimals = 2;
};

const RegionalSettings &regional();

int StrToInt(const QString &text);
// Leading and trailing blanks allowed; the regional decimal separator; no thousands.
double StrToFloat(const QString &text);
// Money: "R$ 1.234,56", negative "-R$ 1.234,56".
QString FormatCurr(double value);
// The shortest decimal text of value, with the regional separator ("15", "2,5").
QString FloatToStr(double value);
QString DateToStr(const QDate &date); // dd/mm/yyyy
QDate StrToDate(const QString &text); // d/m/yy or d/m/yyyy
QString TimeToStr(const QTime &time); // hh:mm:ss

} // namespace forms
