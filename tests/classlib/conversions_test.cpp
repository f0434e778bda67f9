// Text conversions in the Windows formats: whole numbers, dates, floating
// values, date texts, day numbers and the fixed-point currency text.
#include "classlib/conversions.h"
#include "classlib/errors.h"
#include "classlib/field.h"

#include <gtest/gtest.h>

#include <cmath>

namespace classlib {
namespace {

win::IntlSettings german() {
    return win::IntlSettings{};
}

win::IntlSettings settings(const char* shortDate, char dateSep, char decimal = ',',
                           int currDigits = 2) {
    win::IntlSettings s;
    s.shortDate = shortDate;
    s.dateSeparator = dateSep;
    s.decimalSeparator = decimal;
    s.currencyDigits = currDigits;
    return s;
}

std::string convertMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const ConvertError& e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

struct IntCase {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(StrToInt, AcceptsAndRefuses) {
    static const IntCase cases[] = {
        {"42", true, 42},
        {"   42", true, 42},
        {"+42", true, 42},
        {"-42", true, -42},
        {"0", true, 0},
        {"007", true, 7},
        {"$2A", true, 42},
        {"$2a", true, 42},
        {" $FF", true, 255},
        {"$FFFFFFFF", true, -1},
        {"$7FFFFFFF", true, 2147483647},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"42 ", false, 0},
        {"4 2", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"$G1", false, 0},
        {"12,50", false, 0},
        {"12.50", false, 0},
        {"x1", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ok) {
            EXPECT_EQ(strToInt(QString::fromUtf8(c.text)), c.value);
        } else {
            EXPECT_EQ(convertMessage([&] { strToInt(QString::fromUtf8(c.text)); }),
                      std::string("'") + c.text + "' ist kein gültiger Integerwert");
        }
    }
}

struct DateCase {
    const char* format;
    char sep;
    const char* text;
    int year, month, day; // 0: refused
};

TEST(StrToDate, FollowsTheShortDateFormat) {
    static const DateCase cases[] = {
        {"dd.MM.yyyy", '.', "18.04.1971", 1971, 4, 18},
        {"dd.MM.yyyy", '.', "1.1.95", 1995, 1, 1},
        {"dd.MM.yyyy", '.', "1.1.5", 1905, 1, 1},
        {"dd.MM.yyyy", '.', "1.1.99", 1999, 1, 1},
        {"dd.MM.yyyy", '.', "1.1.100", 100, 1, 1},
        {"dd.MM.yyyy", '.', "31.12.2024", 2024, 12, 31},
        {"dd.MM.yyyy", '.', " 3.4.2001 ", 2001, 4, 3},
        {"dd.MM.yyyy", '.', "3. 4. 2001", 2001, 4, 3},
        {"dd.MM.yyyy", '.', "29.2.2000", 2000, 2, 29},
        {"dd.MM.yyyy", '.', "18.4", 2026, 4, 18},  // current year
        {"dd.MM.yyyy", '.', "29.2.1900", 0, 0, 0}, // no leap year
        {"dd.MM.yyyy", '.', "32.1.2000", 0, 0, 0},
        {"dd.MM.yyyy", '.', "0.1.2000", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1.13.2000", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1.1.", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1", 0, 0, 0},
        {"dd.MM.yyyy", '.', "", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1.1.2000.1", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1/1/2000", 0, 0, 0},
        {"dd.MM.yyyy", '.', "a.1.2000", 0, 0, 0},
        {"dd.MM.yyyy", '.', "1.1.2000x", 0, 0, 0},
        {"M/d/yy", '/', "4/18/71", 1971, 4, 18},
        {"M/d/yy", '/', "4/18", 2026, 4, 18},
        {"M/d/yy", '/', "18/4/71", 0, 0, 0},
        {"yyyy-MM-dd", '-', "1971-04-18", 1971, 4, 18},
        {"yyyy-MM-dd", '-', "04-18", 2026, 4, 18},
        {"d/M/yyyy", '/', "18/4/1971", 1971, 4, 18},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        const win::IntlSettings s = settings(c.format, c.sep);
        if (c.year) {
            EXPECT_EQ(strToDate(QString::fromUtf8(c.text), s, 2026),
                      encodeDate(c.year, c.month, c.day));
        } else {
            EXPECT_EQ(convertMessage([&] { strToDate(QString::fromUtf8(c.text), s, 2026); }),
                      std::string("'") + c.text + "' ist kein gültiges Datum");
        }
    }
}

struct FloatCase {
    char decimal;
    const char* text;
    bool ok;
    double value;
};

TEST(StrToFloat, UsesTheDecimalSeparator) {
    static const FloatCase cases[] = {
        {',', "12,50", true, 12.5}, {',', "12", true, 12},     {',', "-3,25", true, -3.25},
        {',', "+3", true, 3},       {',', " 7,5 ", true, 7.5}, {',', ",5", true, 0.5},
        {',', "5,", true, 5},       {',', "1,5E2", true, 150}, {',', "1e-2", true, 0.01},
        {',', "12.50", false, 0},   {',', "", false, 0},       {',', "  ", false, 0},
        {',', "1,2,3", false, 0},   {',', "abc", false, 0},    {',', "1e", false, 0},
        {',', ",", false, 0},       {',', "1 000", false, 0},  {'.', "12.50", true, 12.5},
        {'.', "12,50", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        win::IntlSettings s = german();
        s.decimalSeparator = c.decimal;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(strToFloat(QString::fromUtf8(c.text), s), c.value);
        } else {
            EXPECT_EQ(convertMessage([&] { strToFloat(QString::fromUtf8(c.text), s); }),
                      std::string("'") + c.text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST(DayNumbers, CountFromTheFirstOfJanuaryOfYearOne) {
    EXPECT_EQ(encodeDate(1, 1, 1), 1);
    EXPECT_EQ(encodeDate(1, 12, 31), 365);
    EXPECT_EQ(encodeDate(2, 1, 1), 366);
    // 1 January 1900 is day 693596 counted this way.
    EXPECT_EQ(encodeDate(1900, 1, 1), 693596);
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(decodeDate(encodeDate(1971, 4, 18), y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 19710418);
    ASSERT_TRUE(decodeDate(encodeDate(2000, 2, 29) + 0.75, y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20000229);
    EXPECT_FALSE(decodeDate(0, y, m, d));
}

struct DateTextCase {
    const char* format;
    char sep;
    int year, month, day; // all 0: day number 0
    const char* text;
};

TEST(DateToStr, WritesTheShortDateFormat) {
    static const DateTextCase cases[] = {
        {"dd.MM.yyyy", '.', 1971, 4, 18, "18.04.1971"},
        {"dd.MM.yyyy", '.', 1995, 1, 1, "01.01.1995"},
        {"d.M.yy", '.', 1995, 1, 1, "1.1.95"},
        {"M/d/yy", '/', 2005, 12, 3, "12/3/05"},
        {"yyyy-MM-dd", '-', 33, 7, 9, "0033-07-09"},
        {"dd/MM/yyyy", '.', 1971, 4, 18, "18.04.1971"},
        {"dd.MM.yyyy", '.', 0, 0, 0, "00.00.0000"},
        {"d.M.yyyy", '.', 0, 0, 0, "0.0.0000"},
    };
    for (const DateTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const double day = c.year ? encodeDate(c.year, c.month, c.day) : 0;
        EXPECT_EQ(dateToStr(day, settings(c.format, c.sep)).toStdString(), c.text);
    }
}

TEST(DateToStr, RoundTripsThroughStrToDate) {
    const win::IntlSettings s = german();
    // Years from 100 on; a typed year below 100 means 19xx.
    for (double day : {36160.0, 693596.0, 719893.0, 738000.0, 3652059.0})
        EXPECT_EQ(strToDate(dateToStr(day, s), s, 2026), day);
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(FormatFixed, RoundsHalfAwayFromZero) {
    static const FixedCase cases[] = {
        {12.5, 2, "12,50"},     {0, 2, "0,00"},
        {-3.25, 2, "-3,25"},    {2.675, 2, "2,68"},
        {-2.675, 2, "-2,68"},   {1.005, 2, "1,01"},
        {0.125, 2, "0,13"},     {9.995, 2, "10,00"},
        {-0.001, 2, "0,00"},    {1234567.891, 2, "1234567,89"},
        {7.5, 0, "8"},          {-7.5, 0, "-8"},
        {12.3456, 3, "12,346"}, {1e15, 2, "1000000000000000,00"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFixed(c.value, c.decimals, ',').toStdString(), c.text);
    }
}

TEST(FieldText, PriceFollowsCurrencyDigitsAndSeparator) {
    win::IntlSettings s = german();
    setFormatSettings(s);
    EXPECT_EQ(Field::textOf(FieldKind::Currency, 12.5).toStdString(), "12,50");
    EXPECT_EQ(Field::textOf(FieldKind::Currency, -1234.5).toStdString(), "-1234,50");
    EXPECT_EQ(Field::textOf(FieldKind::Currency, QVariant()).toStdString(), "");
    s.currencyDigits = 0;
    s.decimalSeparator = '.';
    setFormatSettings(s);
    EXPECT_EQ(Field::textOf(FieldKind::Currency, 12.5).toStdString(), "13");
    s.currencyDigits = 3;
    setFormatSettings(s);
    EXPECT_EQ(Field::textOf(FieldKind::Currency, 12.5).toStdString(), "12.500");
    setFormatSettings(german());
}

TEST(FieldText, OtherKinds) {
    setFormatSettings(german());
    EXPECT_EQ(Field::textOf(FieldKind::String, QStringLiteral("  Böll ")).toStdString(), "  Böll ");
    EXPECT_EQ(Field::textOf(FieldKind::Integer, 1234567).toStdString(), "1234567");
    EXPECT_EQ(Field::textOf(FieldKind::SmallInt, -12).toStdString(), "-12");
    EXPECT_EQ(Field::textOf(FieldKind::Date, encodeDate(1995, 1, 1)).toStdString(), "01.01.1995");
    for (FieldKind k : {FieldKind::String, FieldKind::Integer, FieldKind::SmallInt, FieldKind::Date,
                        FieldKind::Currency})
        EXPECT_EQ(Field::textOf(k, QVariant()).toStdString(), "");
}

TEST(CurrencyDisplay, GroupsAndAddsTheSign) {
    const win::IntlSettings s = german();
    EXPECT_EQ(currencyToDisplayText(1234.5, s).toStdString(), "1.234,50 DM");
    EXPECT_EQ(currencyToDisplayText(-12, s).toStdString(), "-12,00 DM");
    EXPECT_EQ(currencyToDisplayText(1234567, s).toStdString(), "1.234.567,00 DM");
    EXPECT_EQ(currencyToDisplayText(999.999, s).toStdString(), "1.000,00 DM");
}

TEST(EngineErrorText, FallsBackToTheCode) {
    EXPECT_EQ(EngineError(0x260a, QString()).message().toStdString(), "BDE-Fehler $260a");
    EXPECT_EQ(EngineError(0x2a, QStringLiteral("Tabelle gesperrt")).message().toStdString(),
              "Tabelle gesperrt");
}

} // namespace
} // namespace classlib
