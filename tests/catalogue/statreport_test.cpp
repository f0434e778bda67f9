// The statistics report text without a window: amounts, the share line,
// price values, the group count and the report lines over a real query on
// a temporary catalogue.
#include "tests/catalogue/print_fixture.h"
#include "tests/qt_printers.h"

#include "catalogue/statreport.h"

#include "classlib/conversions.h"
#include "classlib/errors.h"
#include "classlib/query.h"
#include "classlib/session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>

using namespace folix;
using folix::test::Book;

namespace {

struct AmountCase {
    double value;
    const char* text;
};

// 2.675 and 1.005 have no exact binary form and are stored slightly below their decimal value, yet
// they must round up, so rounding the raw binary value would fail here. -0.004 rounds to zero and
// loses its sign, and 1234567.5 gets no thousands separator.
TEST(AmountText, PatternTwoDecimalsHalfAwayFromZero) {
    classlib::setFormatSettings(win::IntlSettings{});
    static const AmountCase cases[] = {
        {0, "0,00"},      {0.125, "0,13"},           {-0.125, "-0,13"},      {2.675, "2,68"},
        {1.005, "1,01"},  {0.005, "0,01"},           {0.0049, "0,00"},       {-0.004, "0,00"},
        {19.95, "19,95"}, {39.95, "39,95"},          {12.5 + 7.45, "19,95"}, {100, "100,00"},
        {9.995, "10,00"}, {1234567.5, "1234567,50"}, {50.0625782, "50,06"},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(amountText(c.value), QString::fromLatin1(c.text));
    }
    win::IntlSettings point;
    point.decimalSeparator = '.';
    classlib::setFormatSettings(point);
    EXPECT_EQ(amountText(0.125), QStringLiteral("0.13"));
    // The format settings are shared by the whole process, so the decimal point is taken back
    // before other tests run.
    classlib::setFormatSettings(win::IntlSettings{});
}

TEST(ShareLine, AgainstTheTotalAndWithoutOne) {
    classlib::setFormatSettings(win::IntlSettings{});
    // 20 / 39.95 is 50.0626 percent and 19.95 / 39.95 is 49.9374, which round to 50,06 and 49,94
    // and together make 100.
    EXPECT_EQ(subjectShareLine(20, 39.95), QStringLiteral("Das entspricht 50,06 Protzent."));
    EXPECT_EQ(subjectShareLine(19.95, 39.95), QStringLiteral("Das entspricht 49,94 Protzent."));
    EXPECT_EQ(subjectShareLine(5, 5), QStringLiteral("Das entspricht 100,00 Protzent."));
    // A total of 0 has no share: 0,00, never nan or inf.
    EXPECT_EQ(subjectShareLine(0, 0), QStringLiteral("Das entspricht 0,00 Protzent."));
    EXPECT_EQ(subjectShareLine(5, 0), QStringLiteral("Das entspricht 0,00 Protzent."));
    EXPECT_EQ(subjectAmountLine(QStringLiteral("Roman"), 19.95),
              QStringLiteral("Für Bücher aus dem Sachgebiet \" Roman \" wurden von Ihnen 19,95 DM "
                             "ausgegeben."));
}

TEST(PriceValue, EmptyCountsAsZeroOthersConvert) {
    classlib::setFormatSettings(win::IntlSettings{});
    EXPECT_EQ(priceValue(QString()), 0);
    EXPECT_EQ(priceValue(QStringLiteral("12,50")), 12.5);
    EXPECT_EQ(priceValue(QStringLiteral("-3,25")), -3.25);
    // Only empty text counts as 0. Other text that is no number raises an error, so a bad price
    // cannot slip into a total unnoticed.
    EXPECT_THROW(priceValue(QStringLiteral("zwölf")), classlib::ConvertError);
}

TEST(PeriodLine, DateZeroIsAllZeros) {
    classlib::setFormatSettings(win::IntlSettings{});
    EXPECT_EQ(periodLine(0, classlib::encodeDate(1995, 12, 31)),
              QStringLiteral("Bericht für den Zeitraum vom 00.00.0000 bis 31.12.1995"));
}

// A temporary catalogue with the engine started and a statistics query of
// the four fields over it.
class StatQueryTest : public ::testing::Test {
protected:
    // catalogue_ is a member and so already exists here. The engine starts after the tables are in
    // place and stops before they are removed.
    void SetUp() override {
        classlib::setFormatSettings(win::IntlSettings{});
        classlib::startEngine(QStringLiteral("FOLIX"));
        query_ = std::make_unique<classlib::Query>();
        query_->setDatabaseName(QStringLiteral("folix"));
        using classlib::FieldKind;
        // The order of these calls matters, because countGroups reaches a field by its index and
        // the report code uses constants such as StatAutor for it.
        query_->addField({QStringLiteral("Autor"), FieldKind::String, 20});
        query_->addField({QStringLiteral("Preis"), FieldKind::Currency, 0});
        query_->addField({QStringLiteral("Sachgebiet"), FieldKind::String, 20});
        query_->addField({QStringLiteral("Verlag"), FieldKind::String, 20});
    }
    void TearDown() override {
        // The query is destroyed while the engine is still running; its members would otherwise
        // outlive the engine.
        query_.reset();
        classlib::stopEngine();
        classlib::setFormatSettings(win::IntlSettings{});
    }

    // Runs `sql` with the period from..to (day numbers).
    void run(const QString& sql) {
        // The query may still be open from an earlier pass, so it is closed before it gets another
        // text.
        query_->close();
        query_->setSql(sql);
        // The statistics queries have two parameters, bound as from and to in that order. A query
        // without parameters, as in the group count test, runs as it is.
        if (query_->paramCount() == 2) {
            query_->param(0).setAsDate(from_);
            query_->param(1).setAsDate(to_);
        }
        query_->open();
    }

    // The report as the statistics form builds it, into `lines`.
    QStringList report() {
        QStringList lines;
        StatReport texts;
        // The report code gets the open query and four functions: one to run another query text,
        // two that read the period and one that takes each finished line. The period is read from
        // from_ and to_ at the time of the call, so a test can change them between reports.
        StatSource source{*query_, [this](const QString& sql) { run(sql); },
                          [this] { return from_; }, [this] { return to_; },
                          [&lines](const QString& line) { lines << line; }};
        // The first pass is ordered by author, which serves the record count and the count of
        // authors. The report functions then run the other orders through the source.
        run(kStatSqlByAutor);
        const int32_t count = query_->recordCount();
        // The three cases must stay apart: an empty result has its own text, a single book its own
        // sentences, and only from two books on are groups counted and subjects listed.
        if (count == 0)
            lines = noBooksLines();
        else if (count == 1)
            reportSingleBook(source, texts);
        else {
            buildReportLines(source, texts);
            listSubjects(source, texts);
        }
        return lines;
    }

    // Declared before query_, so it is destroyed after it.
    folix::test::TempCatalogue catalogue_;
    std::unique_ptr<classlib::Query> query_;
    // Day numbers. Tests overwrite them to move the period, and 0 stands for an empty date.
    double from_ = classlib::encodeDate(1995, 1, 1);
    double to_ = classlib::encodeDate(1995, 12, 31);
};

// Bought on the first of June of `year`.
Book bought(int index, const char* author, const char* subject, const char* publisher, double price,
            int year = 1995) {
    return folix::test::boughtBook(index, author, subject, publisher, price, QDate(year, 6, 1));
}

TEST_F(StatQueryTest, WorkedExampleLineForLine) {
    // Three books fall into 1995 and total 39.95. The fourth would change the total and every
    // count if the period were ignored.
    folix::test::storeBooks({
        bought(1, "Autor 1", "Roman", "Verlag 1", 12.50),
        bought(2, "Autor 1", "Roman", "Verlag 2", 7.45),
        bought(3, "Autor 2", "Essay", "Verlag 1", 20.00),
        bought(4, "Autor 3", "Lyrik", "Verlag 3", 99.00, 1996), // outside the period
    });
    EXPECT_EQ(report(), folix::test::workedExampleReport());
    // The result is left in the order of the subject, past its last row.
    EXPECT_EQ(query_->sql(), kStatSqlBySachgebiet);
    EXPECT_TRUE(query_->eof());
}

TEST_F(StatQueryTest, NoBookOneBookAndOneBookWithoutPrice) {
    EXPECT_EQ(report(), QStringList({"", "Sie haben in dem fraglichen Zeitraum keine Bücher "
                                         "gekauft."}));
    folix::test::storeBooks({bought(1, "Böll", "Roman", "Kiwi", 12.5)});
    const QStringList one = {
        "",
        "Bericht für den Zeitraum vom 01.01.1995 bis 31.12.1995",
        "",
        "Sie haben in dem fraglichen Zeitraum ein Buch gekauft.",
        "Für dieses Buch haben Sie 12,50 DM ausgegeben.",
        "Dieses Buch gehört dem Sachgebiet \" Roman \" an.",
    };
    EXPECT_EQ(report(), one);
    // NAN stands for a book without a price. The year 1990 keeps it away from the 1995 book, so
    // after the period is moved the result again holds a single book.
    Book unpriced = bought(2, "Grass", "Essay", "Steidl", NAN, 1990);
    folix::test::storeBooks({unpriced});
    from_ = classlib::encodeDate(1990, 1, 1);
    to_ = classlib::encodeDate(1990, 12, 31);
    const QStringList lines = report();
    ASSERT_EQ(lines.size(), 6);
    // The single-book sentence takes the price field's own text, which is empty here, so two
    // blanks stand side by side. The totals of several books go through amountText and would show
    // 0,00.
    EXPECT_EQ(lines[4], QStringLiteral("Für dieses Buch haben Sie  DM ausgegeben."));
}

TEST_F(StatQueryTest, BookWithoutPriceCountsAsZero) {
    folix::test::storeBooks({
        bought(1, "A", "Roman", "V", 10),
        bought(2, "B", "Roman", "V", NAN),
        bought(3, "C", "Essay", "V", NAN),
    });
    const QStringList lines = report();
    // Eleven lines come before the subject list, and each subject adds three: the amount, the
    // share and one more. Two subjects give 17, with Essay starting at index 11 and Roman at 14.
    ASSERT_EQ(lines.size(), 11 + 3 * 2);
    EXPECT_EQ(lines[5], QStringLiteral("Für diese Bücher haben Sie 10,00 DM ausgegeben."));
    EXPECT_EQ(lines[11], QStringLiteral("Für Bücher aus dem Sachgebiet \" Essay \" wurden von "
                                        "Ihnen 0,00 DM ausgegeben."));
    EXPECT_EQ(lines[12], QStringLiteral("Das entspricht 0,00 Protzent."));
    // The unpriced Roman book adds 0, so Roman holds 10 of the total of 10.
    EXPECT_EQ(lines[15], QStringLiteral("Das entspricht 100,00 Protzent."));
}

TEST_F(StatQueryTest, TotalOfZeroGivesShareZero) {
    // 0 + 5 - 5 is 0, so the total vanishes although single prices do not, and each share would
    // divide by zero.
    folix::test::storeBooks({
        bought(1, "A", "Roman", "V", 0),
        bought(2, "B", "Essay", "V", 5),
        bought(3, "C", "Essay", "V", -5),
    });
    const QStringList lines = report();
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[5], QStringLiteral("Für diese Bücher haben Sie 0,00 DM ausgegeben."));
    EXPECT_EQ(lines[12], QStringLiteral("Das entspricht 0,00 Protzent."));
    EXPECT_EQ(lines[15], QStringLiteral("Das entspricht 0,00 Protzent."));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
            << line.toStdString();
    }
}

TEST_F(StatQueryTest, OneOfEachGivesOneWithPluralAndHundredPercent) {
    folix::test::storeBooks({bought(1, "A", "Roman", "V", 3), bought(2, "A", "Roman", "V", 4)});
    const QStringList lines = report();
    // One subject gives 11 + 3 lines.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[4], QStringLiteral("Diese waren von 1 verschiedenen Autoren."));
    EXPECT_EQ(lines[6], QStringLiteral("Der Betrag verteilt sich auf 1 unterschiedliche Verlage."));
    EXPECT_EQ(lines[7],
              QStringLiteral("Es wurden Bücher aus 1 verschiedenen Sachgebieten gekauft."));
    EXPECT_EQ(lines[12], QStringLiteral("Das entspricht 100,00 Protzent."));
}

TEST_F(StatQueryTest, SubjectsThatDifferInCaseAreGroupsOfTheirOwn) {
    folix::test::storeBooks({
        bought(1, "A", "Roman", "V", 1),
        bought(2, "B", "roman", "V", 2),
        bought(3, "C", "Roman", "V", 4),
    });
    const QStringList lines = report();
    // The quotation mark in the filter matters: the line with the number of subjects contains
    // \"Sachgebieten\" and must not be counted as an amount line.
    const QStringList amounts = lines.filter(QStringLiteral("Sachgebiet \" "));
    // However the two spellings are ordered, each run gets its own lines,
    // and the runs add up to the whole.
    EXPECT_GE(amounts.size(), 2);
    // If the query puts both Roman books together there are two runs and 17 lines; if roman falls
    // between them there are three runs and 20 lines. Both orders are accepted as long as the
    // lines and the stated count agree.
    EXPECT_EQ(lines.size(), 11 + 3 * amounts.size());
    EXPECT_EQ(lines[7],
              QStringLiteral("Es wurden Bücher aus %1 verschiedenen Sachgebieten gekauft.")
                  .arg(amounts.size()));
}

TEST_F(StatQueryTest, FromDateEmptyAndCurrencyDigitsZero) {
    win::IntlSettings whole;
    // With no currency digits the price field's text is already rounded to whole marks, and the
    // report adds up those texts rather than the stored values.
    whole.currencyDigits = 0;
    classlib::setFormatSettings(whole);
    folix::test::storeBooks(
        {bought(1, "A", "Roman", "V", 12.5), bought(2, "B", "Roman", "V", 7.5)});
    from_ = 0;
    const QStringList lines = report();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[1], QStringLiteral("Bericht für den Zeitraum vom 00.00.0000 bis 31.12.1995"));
    // 12,50 counts as 13 and 7,50 as 8.
    EXPECT_EQ(lines[5], QStringLiteral("Für diese Bücher haben Sie 21,00 DM ausgegeben."));
    to_ = classlib::encodeDate(1995, 6, 1);
    // A book in a year of its own, so that the period set below finds just this one.
    folix::test::storeBooks({bought(3, "C", "Essay", "V", 2.5, 1980)});
    from_ = classlib::encodeDate(1980, 1, 1);
    to_ = classlib::encodeDate(1980, 12, 31);
    // 2.5 becomes 3, so halves round away from zero and not to the even digit. The sentence shows
    // the field's own text and therefore has no decimals.
    EXPECT_EQ(report().at(4), QStringLiteral("Für dieses Buch haben Sie 3 DM ausgegeben."));
}

struct GroupCase {
    const char* name;
    std::vector<const char*> texts; // the authors, in the order of the book index
    int32_t groups;
};

// The count starts at one and grows at each change between neighbouring rows. An empty result
// therefore gives 1, which is why report() handles zero records beforehand, and A B A gives 3, so
// the rows must be ordered by the field for the count to equal the number of different values.
TEST_F(StatQueryTest, CountGroupsCountsRunsOfEqualTexts) {
    static const GroupCase cases[] = {
        {"empty result", {}, 1},
        {"one row", {"A"}, 1},
        {"A A B B B C", {"A", "A", "B", "B", "B", "C"}, 3},
        {"A B A", {"A", "B", "A"}, 3},
        {"letter case", {"a", "A"}, 2},
        {"umlauts exact", {"Ä", "A", "Ä"}, 3},
    };
    // Runs on across the cases, because they share one catalogue and their books stay stored.
    int index = 1;
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits the query to this case's books. The second case begins at 1, since the empty one
        // stored nothing, and the third at 2.
        const int first = index;
        std::vector<Book> books;
        for (const char* author : c.texts)
            books.push_back(bought(index++, author, "Roman", "V", 1));
        folix::test::storeBooks(books);
        run(QStringLiteral("select * from libri where buchindex >= %1 order by buchindex")
                .arg(first));
        // Counting moves the query to its end, so a caller that needs the rows again has to go
        // back or run the query anew.
        EXPECT_EQ(countGroups(*query_, StatAutor), c.groups);
        EXPECT_TRUE(query_->eof());
    }
}

TEST(StatFullCatalogue, AllBooksOfTheCatalogueCount) {
    classlib::setFormatSettings(win::IntlSettings{});
    // 32767 is the largest signed 16-bit number.
    folix::test::TempCatalogue catalogue({.books = 32767});
    classlib::startEngine(QStringLiteral("FOLIX"));
    {
        // The inner block destroys the query before the engine is stopped, the same order as in
        // TearDown.
        classlib::Query query;
        query.setDatabaseName(QStringLiteral("folix"));
        query.setSql(QStringLiteral("select * from libri order by buchindex"));
        query.open();
        // Checked first, so a wrong group count below cannot be blamed on missing rows.
        EXPECT_EQ(query.recordCount(), 32767);
        // Every book its own group: the count goes past any 16-bit limit of
        // runs and ends exact.
        EXPECT_EQ(countGroups(query, query.fieldByName(QStringLiteral("Buchindex"))->index()),
                  32767);
    }
    classlib::stopEngine();
}

} // namespace

int main(int argc, char** argv) {
    // Created before the tests run because Qt expects an application object. The core variant is
    // enough, as the report needs no window.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Returns nonzero when a test fails, which becomes the exit code of the process.
    return RUN_ALL_TESTS();
}
