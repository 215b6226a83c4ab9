#pragma once

// Numbers as the program reads them from text: always with "." as the decimal separator and
// without grouping, whatever the user's locale.

#include <QString>
#include <optional>

namespace almanix {

// A decimal number: optional blanks, an optional sign, digits with at most one ".", an
// optional exponent, optional blanks. Empty text, "nan", "inf" and overflows are not numbers.
std::optional<double> ParseFloatText(const QString& text);

// A 32-bit integer in decimal, or in hexadecimal after "0x", "0X" or "$" (up to eight digits,
// taken as the 32-bit pattern they spell). Nothing else around the number but blanks.
std::optional<qint32> ParseIntegerText(const QString& text);

// The message of the error box for a rate that is not a number.
QString NotAFloatMessage(const QString& text);

} // namespace almanix
