#include "classlib/conversions.h"

#include "classlib/errors.h"
#include "classlib/services.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <optional>

namespace classlib {

namespace {

std::optional<win::IntlSettings>& settingsSlot() {
    static std::optional<win::IntlSettings> slot;
    return slot;
}

[[noreturn]] void failInt(const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
}
[[noreturn]] void failDate(const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
}
[[noreturn]] void failFloat(const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c) {
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The order of day, month and year in a short date format: "dmy", "mdy", ...
QString dateOrder(const std::string& format) {
    QString order;
    for (char c : format) {
        char l = char(std::tolower(static_cast<unsigned char>(c)));
        if ((l == 'd' || l == 'm' || l == 'y') && !order.contains(QLatin1Char(l)))
            order += QLatin1Char(l);
    }
    for (char l : {'d', 'm', 'y'})
        if (!order.contains(QLatin1Char(l)))
            order += QLatin1Char(l);
    return order;
}

const qint64 kJulianDayOfDayZero = QDate(1, 1, 1).toJulianDay() - 1;

// Rounds the decimal digits of `digits` (a plain "123.456" text, no sign)
// to `decimals` places, a half away from zero.
std::string roundDecimal(std::string digits, int decimals) {
    size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    bool roundUp = int(frac.size()) > decimals && frac[size_t(decimals)] >= '5';
    frac.resize(size_t(decimals), '0');
    std::string all = intPart + frac;
    if (roundUp) {
        int i = int(all.size()) - 1;
        while (i >= 0) {
            if (all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
                --i;
            } else {
                ++all[size_t(i)];
                break;
            }
        }
        if (i < 0)
            all.insert(all.begin(), '1');
    }
    std::string whole = all.substr(0, all.size() - size_t(decimals));
    if (whole.empty())
        whole = "0";
    std::string result = whole;
    if (decimals > 0)
        result += "." + all.substr(all.size() - size_t(decimals));
    return result;
}

} // namespace

const win::IntlSettings& formatSettings() {
    if (!settingsSlot())
        reloadFormatSettings();
    return *settingsSlot();
}

void setFormatSettings(const win::IntlSettings& settings) {
    settingsSlot() = settings;
}

void reloadFormatSettings() {
    settingsSlot() = win::intlSettings(win::winIni());
}

int32_t strToInt(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && text[i] == u'$') {
        ++i;
        if (i == n)
            failInt(text);
        quint64 value = 0;
        for (; i < n; ++i) {
            int h = hexValue(text[i]);
            if (h < 0)
                failInt(text);
            value = value * 16 + quint64(h);
            if (value > 0xFFFFFFFFull)
                failInt(text);
        }
        return int32_t(uint32_t(value));
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        failInt(text);
    qint64 value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            failInt(text);
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 2147483648LL)
            failInt(text);
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        failInt(text);
    return int32_t(value);
}

double strToDate(const QString& text, const win::IntlSettings& settings, int currentYear) {
    const QChar sep = QLatin1Char(settings.dateSeparator);
    int numbers[3] = {0, 0, 0};
    int count = 0;
    int i = 0;
    const int n = int(text.size());
    for (;;) {
        while (i < n && text[i] == u' ')
            ++i;
        int digits = 0;
        int value = 0;
        while (i < n && isDigit(text[i])) {
            if (digits < 9)
                value = value * 10 + (text[i].unicode() - u'0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 9 || count == 3)
            failDate(text);
        numbers[count++] = value;
        while (i < n && text[i] == u' ')
            ++i;
        if (i == n)
            break;
        if (text[i] != sep)
            failDate(text);
        ++i;
    }
    if (count < 2)
        failDate(text);
    const QString order = dateOrder(settings.shortDate);
    int day = 0, month = 0, year = 0;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            QChar which = order[k];
            (which == u'd' ? day : which == u'm' ? month : year) = numbers[k];
        }
        if (year < 100)
            year += 1900;
    } else {
        QString dm = order;
        dm.remove(QLatin1Char('y'));
        for (int k = 0; k < 2; ++k)
            (dm[k] == u'd' ? day : month) = numbers[k];
        year = currentYear;
    }
    if (!isValidDate(year, month, day))
        failDate(text);
    return encodeDate(year, month, day);
}

double strToDate(const QString& text) {
    return strToDate(text, formatSettings(), today().year());
}

double strToFloat(const QString& text, const win::IntlSettings& settings) {
    const QChar sep = QLatin1Char(settings.decimalSeparator);
    std::string plain;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            plain += char(text[i].unicode());
            ++mantissaDigits;
        } else if (text[i] == sep && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        failFloat(text);
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            plain += char(text[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && isDigit(text[i])) {
            plain += char(text[i].unicode());
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            failFloat(text);
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        failFloat(text);
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        failFloat(text);
    return value;
}

double strToFloat(const QString& text) {
    return strToFloat(text, formatSettings());
}

QString dateToStr(double dayNumber, const win::IntlSettings& settings) {
    int year = 0, month = 0, day = 0;
    decodeDate(dayNumber, year, month, day);
    const std::string& f = settings.shortDate;
    QString out;
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        char l = char(std::tolower(static_cast<unsigned char>(c)));
        if (l == 'd' || l == 'm' || l == 'y') {
            size_t run = 1;
            while (i + run < f.size() && std::tolower(static_cast<unsigned char>(f[i + run])) == l)
                ++run;
            if (l == 'y') {
                if (run <= 2)
                    out += QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
                else
                    out += QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
            } else {
                int v = l == 'd' ? day : month;
                out += run == 1 ? QString::number(v)
                                : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
            }
            i += run;
        } else {
            out += c == '/' ? QLatin1Char(settings.dateSeparator) : QLatin1Char(c);
            ++i;
        }
    }
    return out;
}

QString dateToStr(double dayNumber) {
    return dateToStr(dayNumber, formatSettings());
}

double encodeDate(int year, int month, int day) {
    return double(QDate(year, month, day).toJulianDay() - kJulianDayOfDayZero);
}

bool decodeDate(double dayNumber, int& year, int& month, int& day) {
    const qint64 whole = qint64(std::floor(dayNumber));
    if (whole < 1) {
        year = month = day = 0;
        return false;
    }
    QDate date = QDate::fromJulianDay(whole + kJulianDayOfDayZero);
    year = date.year();
    month = date.month();
    day = date.day();
    return true;
}

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

QString formatFixed(double value, int decimals, char decimalSeparator) {
    char buf[400];
    const bool negative = std::signbit(value) && value != 0;
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string digits = ec == std::errc() ? std::string(buf, end) : std::string("0");
    std::string rounded = roundDecimal(digits, decimals);
    bool zero = rounded.find_first_not_of("0.") == std::string::npos;
    if (decimalSeparator != '.') {
        size_t p = rounded.find('.');
        if (p != std::string::npos)
            rounded[p] = decimalSeparator;
    }
    QString out = QString::fromLatin1(rounded);
    if (negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString currencyToText(double value, const win::IntlSettings& settings) {
    return formatFixed(value, settings.currencyDigits, settings.decimalSeparator);
}

QString currencyToText(double value) {
    return currencyToText(value, formatSettings());
}

QString currencyToDisplayText(double value, const win::IntlSettings& settings) {
    QString fixed = formatFixed(value, settings.currencyDigits, settings.decimalSeparator);
    bool negative = fixed.startsWith(QLatin1Char('-'));
    if (negative)
        fixed.remove(0, 1);
    qsizetype sep = fixed.indexOf(QLatin1Char(settings.decimalSeparator));
    QString whole = sep < 0 ? fixed : fixed.left(sep);
    QString rest = sep < 0 ? QString() : fixed.mid(sep);
    if (settings.thousandSeparator != 0)
        for (qsizetype p = whole.size() - 3; p > 0; p -= 3)
            whole.insert(p, QLatin1Char(settings.thousandSeparator));
    QString out = (negative ? QStringLiteral("-") : QString()) + whole + rest;
    if (!settings.currency.empty())
        out += QLatin1Char(' ') + QString::fromStdString(settings.currency);
    return out;
}

} // namespace classlib
