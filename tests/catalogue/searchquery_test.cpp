// The search criteria without a window: which fields count as given, the
// query text built from them, and the parameters with their order, names,
// kinds and values.
#include "catalogue/searchquery.h"

#include "classlib/errors.h"
#include "classlib/query.h"

#include <gtest/gtest.h>

#include <string>

namespace folix {
namespace {

using Texts = std::array<QString, kCriterionCount>;

// Criterion positions.
enum { Autor, Sachgebiet, Verlag, Standort, Buchindex, Buchnummer, Isbn, Jahr, Titel };

// Every fragment but the closing order clause ends in a blank, so the pieces can be strung
// together with "and " between conditions and no further spacing. The expected texts are compared
// character by character, so a lost blank here fails the tests.
const QString kSelect = QStringLiteral("select * from libri where ");
const QString kOrder = QStringLiteral("order by autor,titel asc");
// Both ends belong to the range, and the text always carries both parameter names. That is why a
// range adds two parameters at once.
const QString kDates = QStringLiteral("(kaufdatum >= :VonDatum and kaufdatum <= :BisDatum ) ");
const QString kPrices = QStringLiteral("(preis >= :VonPreis and preis <= :BisPreis ) ");

// Runs the three steps in the order they depend on: empty the criteria, take the texts, build the
// query. Only the from-values go into the build, so a to-value cannot influence the text; it comes
// in later, through searchParams.
SearchCriteria built(const Texts& texts, const SearchRanges& ranges = {}) {
    SearchCriteria c;
    clearCriteria(c);
    takeCriteria(c, texts);
    buildSearchSql(c, ranges.vonDatum, ranges.vonPreis);
    return c;
}

// The order is that of the criterion positions above. The fifth and eighth texts must be readable
// as whole numbers, because searchParams converts them; the others are passed on as text, so "B-7"
// and "3-462" are fine.
Texts allNine() {
    return {QStringLiteral("Böll"),  QStringLiteral("Roman"), QStringLiteral("Kiwi"),
            QStringLiteral("Flur"),  QStringLiteral("12"),    QStringLiteral("B-7"),
            QStringLiteral("3-462"), QStringLiteral("1995"),  QStringLiteral("Ansichten")};
}

// Joins the names with single blanks and puts none in front of the first. An empty list gives "",
// which matches the empty params of a case that expects no condition.
std::string names(const std::vector<SearchParam>& params) {
    std::string s;
    for (const SearchParam& p : params)
        s += (s.empty() ? "" : " ") + p.name.toStdString();
    return s;
}

struct TextCase {
    const char* name;
    Texts texts;
    SearchRanges ranges;
    QString sql;        // the expected text
    // An empty string also says that CriterionAdded must be false.
    const char* params; // parameter names in order
    bool date, price;   // flags expected
};

TEST(BuildSearchSql, TextAndParametersFollowWhatIsGiven) {
    // The values stand in the order from-date, to-date, from-price, to-price; 0 as a from-value
    // means that the range is not given.
    const SearchRanges dates{730000, 730100, 0, 0};
    const SearchRanges prices{0, 0, 5, 50};
    const SearchRanges both{730000, 730100, 5, 50};
    Texts autorJahr{};
    autorJahr[Autor] = QStringLiteral("Böll");
    autorJahr[Jahr] = QStringLiteral("1995");
    Texts isbnOnly{};
    isbnOnly[Isbn] = QStringLiteral("3-462");
    // Three blanks are not trimmed away: the field counts as given and yields "titel = :titel ".
    Texts blanks{};
    blanks[Titel] = QStringLiteral("   ");
    const TextCase cases[] = {
        {"dates only", {}, dates, kSelect + kDates + kOrder, "VonDatum BisDatum", true, false},
        {"prices only", {}, prices, kSelect + kPrices + kOrder, "VonPreis BisPreis", false, true},
        {"both ranges",
         {},
         both,
         kSelect + kDates + "and " + kPrices + kOrder,
         "VonDatum BisDatum VonPreis BisPreis",
         true,
         true},
        {"author and year with both ranges", autorJahr, both,
         kSelect + "autor = :autor and jahr = :jahr and " + kDates + "and " + kPrices + kOrder,
         "autor jahr VonDatum BisDatum VonPreis BisPreis", true, true},
        {"ISBN in capitals",
         isbnOnly,
         {},
         kSelect + "ISBN = :ISBN " + kOrder,
         "ISBN",
         false,
         false},
        {"blanks are a given criterion",
         blanks,
         {},
         kSelect + "titel = :titel " + kOrder,
         "titel",
         false,
         false},
        {"from-price 0 starts no range",
         autorJahr,
         {0, 0, 0, 50},
         kSelect + "autor = :autor and jahr = :jahr " + kOrder,
         "autor jahr",
         false,
         false},
        {"to-values alone start no range", {}, {0, 730000, 0, 50}, kSelect, "", false, false},
    };
    // Each case is checked twice over: the built text with its flags, then the parameters that
    // searchParams derives from the same criteria.
    for (const TextCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        const SearchCriteria c = built(tc.texts, tc.ranges);
        EXPECT_EQ(c.SqlText.toStdString(), tc.sql.toStdString());
        EXPECT_EQ(c.ResultSql, c.SqlText);
        // A range alone sets the flag too: "dates only" has no text criterion and still expects
        // true.
        EXPECT_EQ(c.CriterionAdded, *tc.params != '\0');
        EXPECT_EQ(c.DateRangeUsed, tc.date);
        EXPECT_EQ(c.PriceRangeUsed, tc.price);
        EXPECT_EQ(c.BothRangesUsed, tc.date && tc.price);
        // The same ranges must be passed as for the build, since the to-values were not handed
        // over there.
        const std::vector<SearchParam> params = searchParams(c, tc.ranges);
        EXPECT_EQ(names(params), tc.params);
        // The query component numbers the parameters by their appearance in
        // the text: the same names in the same order.
        EXPECT_EQ(classlib::Query::parseParamNames(c.ResultSql).join(u' ').toStdString(),
                  tc.params);
    }
}

// The length adds up as 26 for the select part, 203 for the nine criteria each with its "and ", 53
// for the dates, 4 for "and ", 45 for the prices and 24 for the order clause: 355. The 13
// parameters are nine criteria and two for each range.
TEST(BuildSearchSql, EverythingGivenMakes355CharactersAnd13Parameters) {
    const SearchRanges ranges{730000, 730100, 5, 50};
    const SearchCriteria c = built(allNine(), ranges);
    EXPECT_EQ(c.ResultSql.size(), 355);
    EXPECT_EQ(c.ResultSql.toStdString(),
              (kSelect +
               "autor = :autor and sachgebiet = :sachgebiet and verlag = :verlag and standort = "
               ":standort and buchindex = :buchindex and buchnummer = :buchnummer and ISBN = "
               ":ISBN and jahr = :jahr and titel = :titel and " +
               kDates + "and " + kPrices + kOrder)
                  .toStdString());
    const std::vector<SearchParam> params = searchParams(c, ranges);
    // Must stop the test on a mismatch, because the lines below index up to params[12] and the
    // loop reads one entry of kinds per parameter.
    ASSERT_EQ(params.size(), 13u);
    EXPECT_EQ(names(params), "autor sachgebiet verlag standort buchindex buchnummer ISBN jahr "
                             "titel VonDatum BisDatum VonPreis BisPreis");
    // Only buchindex (position 4) and jahr (position 7) are numeric among the criteria; the four
    // range parameters follow from position 9.
    const ParamKind kinds[] = {ParamKind::Text,    ParamKind::Text,     ParamKind::Text,
                               ParamKind::Text,    ParamKind::Integer,  ParamKind::Text,
                               ParamKind::Text,    ParamKind::SmallInt, ParamKind::Text,
                               ParamKind::Date,    ParamKind::Date,     ParamKind::Currency,
                               ParamKind::Currency};
    for (size_t i = 0; i < params.size(); ++i)
        EXPECT_EQ(params[i].kind, kinds[i]) << params[i].name.toStdString();
    EXPECT_EQ(params[0].value, QVariant(QStringLiteral("Böll")));
    EXPECT_EQ(params[4].value, QVariant(12));
    EXPECT_EQ(params[7].value, QVariant(1995));
    EXPECT_EQ(params[9].value, QVariant(730000.0));
    EXPECT_EQ(params[10].value, QVariant(730100.0));
    EXPECT_EQ(params[11].value, QVariant(5.0));
    EXPECT_EQ(params[12].value, QVariant(50.0));
}

// Without a condition the text ends after "where " and gets no order clause, so it is no complete
// statement. CriterionAdded being false is the sign of this.
TEST(BuildSearchSql, NothingGivenAddsNoCondition) {
    const SearchCriteria c = built({});
    EXPECT_FALSE(c.CriterionAdded);
    EXPECT_EQ(c.ResultSql, kSelect);
    EXPECT_TRUE(searchParams(c, {}).empty());
}

TEST(BuildSearchSql, RebuildingForgetsThePreviousSearch) {
    // Fills every field and both ranges first, so that anything surviving the second search would
    // show up below.
    SearchCriteria c = built(allNine(), {730000, 730100, 5, 50});
    clearCriteria(c);
    Texts verlag{};
    verlag[Verlag] = QStringLiteral("Kiwi");
    takeCriteria(c, verlag);
    buildSearchSql(c, 0, 0);
    EXPECT_EQ(c.ResultSql, kSelect + "verlag = :verlag " + kOrder);
    EXPECT_FALSE(c.DateRangeUsed || c.PriceRangeUsed || c.BothRangesUsed);
    // Autor was given in the first search and not in the second, so both its column name and its
    // value must be empty again.
    EXPECT_EQ(c.CriteriaFields[Autor], QString());
    EXPECT_EQ(c.CriteriaValues[Autor], QString());
}

// Values never reach the text: whatever a field holds, the text is the one
// for "given", and the value arrives unchanged as the parameter.
TEST(BuildSearchSql, ValuesOnlyAsParameters) {
    // Quotes, wildcards, a backslash and a parameter name. If ":titel" got into the text, it would
    // read as a further parameter.
    const QString values[] = {
        QStringLiteral("\""),          QStringLiteral("'"),
        QStringLiteral("' or '1'='1"), QStringLiteral(":titel"),
        QStringLiteral("%"),           QStringLiteral("_"),
        QStringLiteral("\\"),          QStringLiteral("a'); drop table libri; --"),
        QStringLiteral(" Böll "),
    };
    for (const QString& value : values) {
        // Only text criteria can be used here; Buchindex and Jahr would have their values
        // converted to numbers, which fails for these.
        for (const int pos : {Autor, Buchnummer, Isbn, Titel}) {
            SCOPED_TRACE(value.toStdString());
            Texts texts{};
            texts[size_t(pos)] = value;
            const SearchCriteria c = built(texts);
            const QString column = QLatin1String(kCriteria[size_t(pos)].column);
            // For Autor this gives "select * from libri where autor = :autor order by autor,titel
            // asc", whichever value is being tried.
            EXPECT_EQ(c.ResultSql, kSelect + column + " = :" + column + " " + kOrder);
            const std::vector<SearchParam> params = searchParams(c, {});
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params[0].kind, ParamKind::Text);
            EXPECT_EQ(params[0].value.toString(), value);
        }
    }
}

// Leading blanks, a sign and leading zeros are accepted, and "$" introduces hexadecimal digits:
// $2A is 2*16 + 10 = 42, and $7CB is 7*256 + 12*16 + 11 = 1995.
TEST(SearchParams, WholeNumbersAsTheDialogsCheckReadsThem) {
    const struct {
        int pos;
        const char* text;
        int value;
    } cases[] = {
        {Buchindex, "0012", 12}, {Buchindex, " 42", 42}, {Buchindex, "+42", 42},
        {Buchindex, "$2A", 42},  {Buchindex, "-7", -7},  {Jahr, "1995", 1995},
        {Jahr, "0095", 95},      {Jahr, "$7CB", 1995},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        Texts texts{};
        texts[size_t(tc.pos)] = QString::fromLatin1(tc.text);
        const std::vector<SearchParam> params = searchParams(built(texts), {});
        ASSERT_EQ(params.size(), 1u);
        EXPECT_EQ(params[0].kind, tc.pos == Jahr ? ParamKind::SmallInt : ParamKind::Integer);
        EXPECT_EQ(params[0].value, QVariant(tc.value));
    }
    // A blank is tolerated in front of the number but not behind or inside it. 2147483648 is one
    // more than a signed 32-bit integer can hold.
    for (const char* bad : {"42 ", "4 2", "12a", "2147483648", "   ", "' or '1'='1"}) {
        SCOPED_TRACE(bad);
        Texts texts{};
        texts[Buchindex] = QString::fromLatin1(bad);
        // Stands outside the EXPECT_THROW because building does not convert anything: an
        // unreadable number still counts as given, and the error comes only when searchParams is
        // called.
        const SearchCriteria c = built(texts);
        EXPECT_THROW(searchParams(c, {}), classlib::ConvertError);
    }
}

TEST(TakeCriteria, TextsAreKeptUncutUpTo255Characters) {
    Texts texts{};
    // Exactly at the limit, so it must come through whole, while the 300 characters below lose
    // their last 45.
    texts[Titel] = QString(255, u'x');
    texts[Autor] = QString(300, u'y');
    texts[Verlag] = QStringLiteral(" Kiwi ");
    SearchCriteria c = built(texts);
    EXPECT_EQ(c.CriteriaValues[Titel], QString(255, u'x'));
    EXPECT_EQ(c.CriteriaValues[Autor], QString(255, u'y'));
    EXPECT_EQ(c.CriteriaValues[Verlag], QStringLiteral(" Kiwi "));
    EXPECT_EQ(c.CriteriaFields[Verlag], QStringLiteral("verlag"));
    // A criterion that was not given has no column name either.
    EXPECT_EQ(c.CriteriaFields[Sachgebiet], QString());

    // The chosen book is cut to the same 255 characters as the criteria.
    setChosenBook(c, QString(300, u'a'), QStringLiteral("Titel"));
    EXPECT_EQ(c.ChosenAutor, QString(255, u'a'));
    EXPECT_EQ(c.ChosenTitel, QStringLiteral("Titel"));
}

} // namespace
} // namespace folix
