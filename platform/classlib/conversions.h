// Text conversions of the run time, in the Windows formats of WIN.INI
// section "intl". No widgets: usable and testable without a window.
#pragma once

#include "dos/winini.h"

#include <QString>

#include <cstdint>

namespace classlib {

// The Windows formats the run time uses. Read from WIN.INI once, when first
// needed (as the run time did at start); tests set their own.
const win::IntlSettings& formatSettings();
void setFormatSettings(const win::IntlSettings& settings);
// Reads WIN.INI again (win::winIni()).
void reloadFormatSettings();

// Whole number: leading blanks, an optional "+" or "-", decimal digits in
// the signed 32-bit range; or "$" and hexadecimal digits within 32 bits (the
// bits taken as a signed value); nothing after them.
// Throws ConvertError "'%s' ist kein gültiger Integerwert".
int32_t strToInt(const QString& text);

// Date in the short date format: two or three numbers separated by the date
// separator, in the order of the format (d, M, y); two numbers are day and
// month (in format order) of `currentYear`; a year below 100 gets 1900
// added. Returns the day number (1 January of year 1 = day 1).
// Throws ConvertError "'%s' ist kein gültiges Datum".
double strToDate(const QString& text, const win::IntlSettings& settings, int currentYear);
// The same with formatSettings() and the year of today (clock service).
double strToDate(const QString& text);

// Floating-point number with the decimal separator: optional blanks, sign,
// digits with at most one separator, an optional exponent (E/e, sign,
// digits), optional blanks. Throws ConvertError
// "'%s' ist kein gültiger Gleitkommawert".
double strToFloat(const QString& text, const win::IntlSettings& settings);
double strToFloat(const QString& text);

// The date of a day number in the short date format. Day 0 (and below)
// writes day, month and year 0 ("00.00.0000" with dd.MM.yyyy). The fraction
// of a day is ignored.
QString dateToStr(double dayNumber, const win::IntlSettings& settings);
QString dateToStr(double dayNumber);

// Day numbers: 1 January of year 1 is day 1 (proleptic Gregorian calendar).
// encodeDate REQUIRES a valid date (year 1..9999).
double encodeDate(int year, int month, int day);
// Splits a day number >= 1 into year, month, day. Returns false for < 1.
bool decodeDate(double dayNumber, int& year, int& month, int& day);
// Is y-m-d a date of the calendar (year 1..9999)?
bool isValidDate(int year, int month, int day);

// Fixed-point text with `decimals` digits, a half rounded away from zero,
// the given decimal separator, a leading "-" when negative, no grouping.
QString formatFixed(double value, int decimals, char decimalSeparator);

// Currency as its field text: formatFixed with iCurrDigits and sDecimal.
QString currencyToText(double value, const win::IntlSettings& settings);
QString currencyToText(double value);

// Currency as the Windows currency format shows it: grouped with
// sThousand, iCurrDigits decimals, the currency sign after a blank, a leading
// "-" when negative ("1.234,50 DM").
QString currencyToDisplayText(double value, const win::IntlSettings& settings);

} // namespace classlib
