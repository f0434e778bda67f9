// Local SQL over libri: parameters by position, kinds, German order,
// read-only results, refused statements.
#include "tests/engine/engine_fixture.h"

#include "engine/src/collation.h"

#include <sqlite3.h>

namespace folix::test {
namespace {

// The search query as the catalogue builds it from its criteria.
std::string searchSql(const std::vector<std::string>& columns, bool dates, bool prices) {
    // Each piece ends in a space so that the next can follow directly. For {"autor"} with dates
    // the text becomes "select * from libri where autor = :autor and (kaufdatum >= :VonDatum and
    // kaufdatum <= :BisDatum ) order by autor,titel asc". At least one criterion is needed, since
    // "where" is written in any case.
    std::string sql = "select * from libri where ";
    // True once a condition has been written, which means that the next one needs "and " in front
    // of it.
    bool added = false;
    for (const auto& c : columns) {
        sql += (added ? "and " : "") + c + " = :" + c + " ";
        added = true;
    }
    if (dates) {
        sql += std::string(added ? "and " : "") +
               "(kaufdatum >= :VonDatum and kaufdatum <= :BisDatum ) ";
        added = true;
    }
    if (prices) {
        sql += std::string(added ? "and " : "") + "(preis >= :VonPreis and preis <= :BisPreis ) ";
        added = true;
    }
    return sql + "order by autor,titel asc";
}

class QueryTest : public EngineTest {
protected:
    void SetUp() override {
        // The base class has to set up first, because opening the table relies on the engine and
        // the catalogue.
        EngineTest::SetUp();
        books_ = open("RAVIV.DB");
        // The six books are chosen to tell the cases apart: two share an author, two others the
        // year 1959, an author and two publishers begin with an umlaut, and one title contains
        // both kinds of quotes and a colon. Purchase days lie 1000 apart, so a range can cut
        // between any two books.
        add(1, "Böll", "Billard um halb zehn", "Kiepenheuer", 1959, 721000, 19.80);
        add(2, "Grass", "Die Blechtrommel", "Luchterhand", 1959, 722000, 24.00);
        add(3, "Grass", "Der Butt", "Luchterhand", 1977, 723000, 38.00);
        add(4, "Özdamar", "Das Leben ist eine Karawanserei", "Kiepenheuer", 1992, 724000, 42.00);
        add(5, "Ost", "Er sagte: \"Ja\" und 'nein'", "Ärzte-Verlag", 1990, 725000, 9.90);
        add(6, "Zuckmayer", "Als wär's ein Stück von mir", "Äbte", 1966, 726000, 29.00);
    }

    void add(int32_t index, const char* author, const char* title, const char* publisher,
             int16_t year, double day, double price) {
        // Zeroed entries have no value. Fields 1, 4, 5 and 8 are left that way: Buchnummer,
        // Titelorg, Stichwort and Auflage, none of which is required.
        fdb_value v[14] = {};
        v[0] = integer(FDB_INT32, index);
        v[2] = text(author);
        v[3] = text(title);
        // Kept in a named string so that the characters still exist when the record is appended.
        const std::string isbn = "3-" + std::to_string(index);
        v[6] = text(isbn.c_str());
        v[7] = integer(FDB_INT16, year);
        v[9] = real(FDB_DATE, day);
        v[10] = real(FDB_CURRENCY, price);
        v[11] = text("Roman");
        v[12] = text("Flur");
        v[13] = text(publisher);
        ASSERT_EQ(fdb_append(books_, v), FDB_OK) << fdb_errmsg();
    }

    fdb_query* prepare(const std::string& sql) {
        fdb_query* q = nullptr;
        EXPECT_EQ(fdb_query_prepare("folix", sql.c_str(), &q), FDB_OK) << fdb_errmsg();
        // Queries are collected here and closed by the destructor, so a test must not close one
        // that it got from this method.
        queries_.push_back(q);
        return q;
    }
    fdb_table* run(fdb_query* q) {
        fdb_table* r = nullptr;
        EXPECT_EQ(fdb_query_run(q, &r), FDB_OK) << fdb_errmsg();
        // The result goes through keep like the opened tables do, so tests use it without closing
        // it themselves.
        return keep(r);
    }
    // Names come back without the colon and in the order of their numbers, which are the positions
    // that fdb_query_bind takes.
    std::vector<std::string> paramNames(fdb_query* q) {
        int n = 0;
        EXPECT_EQ(fdb_query_param_count(q, &n), FDB_OK);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            char buf[64];
            EXPECT_EQ(fdb_query_param_name(q, i, buf, sizeof buf), FDB_OK);
            names.emplace_back(buf);
        }
        return names;
    }
    // A derived destructor runs before that of its base class, so the queries are closed while the
    // members of EngineTest still exist.
    ~QueryTest() override {
        for (fdb_query* q : queries_)
            fdb_query_close(q);
    }

    fdb_table* books_ = nullptr;
    std::vector<fdb_query*> queries_;
};

TEST_F(QueryTest, ParametersAreNumberedInOrderOfAppearance) {
    // The columns come first, then the dates, then the prices, which gives the numbers 0 to 5. The
    // names keep the case in which the statement spells them.
    fdb_query* q = prepare(searchSql({"autor", "jahr"}, true, true));
    EXPECT_EQ(paramNames(q), (std::vector<std::string>{"autor", "jahr", "VonDatum", "BisDatum",
                                                       "VonPreis", "BisPreis"}));
}

TEST_F(QueryTest, FullSearchTextWithThirteenParametersRuns) {
    const std::string sql = searchSql({"autor", "sachgebiet", "verlag", "standort", "buchindex",
                                       "buchnummer", "ISBN", "jahr", "titel"},
                                      true, true);
    // Pins the length of the statement, so that a change to searchSql which alters it is noticed
    // here.
    ASSERT_EQ(sql.size(), 355u);
    fdb_query* q = prepare(sql);
    // Nine columns, two dates and two prices make thirteen.
    ASSERT_EQ(paramNames(q).size(), 13u);
    // The values stand in the order of the names: entry 5 is buchnummer and has no value, and
    // entries 9 to 12 are the bounds of the two ranges.
    const fdb_value values[13] = {text("Grass"),
                                  text("Roman"),
                                  text("Luchterhand"),
                                  text("Flur"),
                                  integer(FDB_INT32, 3),
                                  fdb_value{},
                                  text("3-3"),
                                  integer(FDB_INT16, 1977),
                                  text("Der Butt"),
                                  real(FDB_DATE, 722500),
                                  real(FDB_DATE, 723000),
                                  real(FDB_CURRENCY, 38.0),
                                  real(FDB_CURRENCY, 38.0)};
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(fdb_query_bind(q, i, &values[i]), FDB_OK) << i;
    // buchnummer bound to no value matches nothing: rebind the one book's.
    fdb_table* none = run(q);
    // An equality with NULL is never true in SQL, so one parameter without a value empties the
    // whole result even though the other twelve fit "Der Butt".
    EXPECT_EQ(count(none), 0);
    // The second statement leaves out sachgebiet and buchnummer, so eleven parameters remain. All
    // of them describe the third book.
    fdb_query* q2 = prepare(searchSql(
        {"autor", "verlag", "standort", "buchindex", "ISBN", "jahr", "titel"}, true, true));
    // Skips entries 1 and 5, the values of the two columns left out. Everything after a gap moves
    // up, for example the ISBN from 6 to 4.
    const fdb_value v2[11] = {values[0], values[2], values[3],  values[4],  values[6], values[7],
                              values[8], values[9], values[10], values[11], values[12]};
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(fdb_query_bind(q2, i, &v2[i]), FDB_OK) << i;
    fdb_table* r = run(q2);
    // The book is found at the very edge of both ranges: its day 723000 is the upper bound, and
    // its price of 38 is the lower and the upper bound at once.
    ASSERT_EQ(count(r), 1);
    EXPECT_EQ(textAt(r, 3), "Der Butt");
}

struct SearchCase {
    const char* name;
    std::vector<std::string> columns;
    bool dates, prices;
    // One value for each parameter in the order in which searchSql writes them: columns, then the
    // two dates, then the two prices. A case with {"autor"} and dates therefore needs three.
    std::vector<fdb_value> values;
    std::vector<std::string> titles; // in the order of the result
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of by its
// members.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

// Taking over the fixture of QueryTest gives every case a freshly filled table with the same six
// books.
class SearchTest : public QueryTest, public ::testing::WithParamInterface<SearchCase> {};

// The days 722000 to 724000 admit both bounds and so find the books 2, 3 and 4, while the prices
// 9.90 to 19.80 find the books 5 and 1. Equality respects case, so "grass" finds nothing although
// the order of the result is German. A bound text such as ":titel" is plain data and is not read
// as a parameter.
TEST_P(SearchTest, FindsTheBooksInAuthorTitleOrder) {
    const SearchCase& c = GetParam();
    fdb_query* q = prepare(searchSql(c.columns, c.dates, c.prices));
    // The value's index is the parameter's position, so a case with too few values would leave a
    // parameter unbound and its run would be refused.
    for (std::size_t i = 0; i < c.values.size(); ++i)
        ASSERT_EQ(fdb_query_bind(q, static_cast<int>(i), &c.values[i]), FDB_OK) << fdb_errmsg();
    fdb_table* r = run(q);
    // Compares the order as well as the set of titles. "Das Leben ist eine Karawanserei" comes
    // last among the dates because its author Özdamar sorts after Grass.
    EXPECT_EQ(column(r, 3), c.titles);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, SearchTest,
    ::testing::Values(
        SearchCase{
            "author", {"autor"}, false, false, {text("Grass")}, {"Der Butt", "Die Blechtrommel"}},
        SearchCase{"author_other_case", {"autor"}, false, false, {text("grass")}, {}},
        SearchCase{"year_number",
                   {"jahr"},
                   false,
                   false,
                   {integer(FDB_INT16, 1959)},
                   {"Billard um halb zehn", "Die Blechtrommel"}},
        SearchCase{"index_number",
                   {"buchindex"},
                   false,
                   false,
                   {integer(FDB_INT32, 4)},
                   {"Das Leben ist eine Karawanserei"}},
        SearchCase{
            "isbn_upper_case_column", {"ISBN"}, false, false, {text("3-2")}, {"Die Blechtrommel"}},
        SearchCase{"quotes_and_colon",
                   {"titel"},
                   false,
                   false,
                   {text("Er sagte: \"Ja\" und 'nein'")},
                   {"Er sagte: \"Ja\" und 'nein'"}},
        SearchCase{"colon_parameter_text", {"titel"}, false, false, {text(":titel")}, {}},
        SearchCase{"dates_inclusive",
                   {},
                   true,
                   false,
                   {real(FDB_DATE, 722000), real(FDB_DATE, 724000)},
                   {"Der Butt", "Die Blechtrommel", "Das Leben ist eine Karawanserei"}},
        SearchCase{"author_and_dates",
                   {"autor"},
                   true,
                   false,
                   {text("Grass"), real(FDB_DATE, 722500), real(FDB_DATE, 730000)},
                   {"Der Butt"}},
        SearchCase{"prices",
                   {},
                   false,
                   true,
                   {real(FDB_CURRENCY, 9.90), real(FDB_CURRENCY, 19.80)},
                   {"Billard um halb zehn", "Er sagte: \"Ja\" und 'nein'"}},
        SearchCase{"both_ranges",
                   {},
                   true,
                   true,
                   {real(FDB_DATE, 721000), real(FDB_DATE, 726000), real(FDB_CURRENCY, 20),
                    real(FDB_CURRENCY, 40)},
                   {"Der Butt", "Die Blechtrommel", "Als wär's ein Stück von mir"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OrderByTextColumnIsGerman) {
    fdb_query* q = prepare("select * from libri where (kaufdatum >= :vonwann and kaufdatum <= "
                           ":biswann) order by verlag asc");
    // Wide enough for all six purchase days, so the result contains every book and only the order
    // is tested.
    const fdb_value from = real(FDB_DATE, 0), to = real(FDB_DATE, 800000);
    ASSERT_EQ(fdb_query_bind(q, 0, &from), FDB_OK);
    ASSERT_EQ(fdb_query_bind(q, 1, &to), FDB_OK);
    fdb_table* r = run(q);
    // In byte order the UTF-8 form of "Ä" would follow "L" and put the first two publishers last.
    // Equal publishers stay as separate rows.
    auto publishers = column(r, 13);
    EXPECT_EQ(publishers, (std::vector<std::string>{"Äbte", "Ärzte-Verlag", "Kiepenheuer",
                                                    "Kiepenheuer", "Luchterhand", "Luchterhand"}));
}

// A result column whose name does not fit the field description is named
// by its start, ended at a whole character.
TEST_F(QueryTest, LongColumnNameIsShortenedAtACharacter) {
    // 30 ASCII letters, then "ä" (2 bytes) would end at byte 32.
    fdb_table* r = run(prepare("select autor as \"abcdefghijklmnopqrstuvwxyzabcdäöü\" from libri"));
    fdb_field_info info{};
    ASSERT_EQ(fdb_field_info_get(r, 0, &info), FDB_OK);
    EXPECT_STREQ(info.name, "abcdefghijklmnopqrstuvwxyzabcd");
    // The kind still comes from the column autor, whatever name the statement gives it.
    EXPECT_EQ(info.kind, FDB_TEXT);
}

TEST_F(QueryTest, ResultHasTheBookColumnsAndIsReadOnly) {
    fdb_query* q = prepare("select * from libri where autor = :autor order by autor,titel asc");
    const fdb_value a = text("Grass");
    ASSERT_EQ(fdb_query_bind(q, 0, &a), FDB_OK);
    fdb_table* r = run(q);
    int n = 0;
    ASSERT_EQ(fdb_field_count(r, &n), FDB_OK);
    // The select through libri delivers all fourteen fields of the book record, at the same
    // positions as in the table, so field 10 is the price and field 3 the title.
    ASSERT_EQ(n, 14);
    fdb_field_info info{};
    ASSERT_EQ(fdb_field_info_get(r, 10, &info), FDB_OK);
    EXPECT_STREQ(info.name, "Preis");
    EXPECT_EQ(info.kind, FDB_CURRENCY);
    ASSERT_EQ(fdb_field_info_get(r, 3, &info), FDB_OK);
    // The declared length of the title survives the query and is not worked out from the rows
    // found.
    EXPECT_EQ(info.size, 50);
    EXPECT_EQ(count(r), 2);
    // A new result stands on its first row without a call to fdb_first, which is why field 9 can
    // be read right away. It is the day of "Der Butt", the first of the two titles.
    EXPECT_EQ(fdb_bof(r), 1);
    fdb_value v{};
    ASSERT_EQ(fdb_get(r, 9, &v), FDB_OK);
    EXPECT_EQ(v.kind, FDB_DATE);
    EXPECT_EQ(v.d, 723000);
    // The cursor rests on the last row here and not behind it, although fdb_eof already says 1:
    // one step back from the second of two rows gives the first.
    ASSERT_EQ(fdb_last(r), FDB_OK);
    EXPECT_EQ(fdb_eof(r), 1);
    ASSERT_EQ(fdb_prior(r), FDB_OK);
    EXPECT_EQ(textAt(r, 3), "Der Butt");
    int found = 0;
    // A result has no index to search, even though its rows are sorted by author.
    EXPECT_EQ(fdb_seek(r, 1, &a, &found), FDB_ERR_NO_INDEX);
    // The row lacks every required field, yet the answer is the read-only code: the kind of table
    // decides before the content of the record matters.
    fdb_value row[14] = {};
    EXPECT_EQ(fdb_update(r, row), FDB_ERR_READ_ONLY);
    EXPECT_EQ(fdb_append(r, row), FDB_ERR_READ_ONLY);
    EXPECT_EQ(fdb_delete(r), FDB_ERR_READ_ONLY);
}

TEST_F(QueryTest, EmptyResultHasBofAndEof) {
    fdb_query* q = prepare("select * from libri where autor = :autor");
    const fdb_value a = text("Niemand");
    ASSERT_EQ(fdb_query_bind(q, 0, &a), FDB_OK);
    fdb_table* r = run(q);
    // With no rows the cursor is at both ends at once, so a loop that runs until fdb_eof ends
    // before its first step. Reading a field then reports that there is no record instead of
    // giving an empty value.
    EXPECT_EQ(fdb_bof(r), 1);
    EXPECT_EQ(fdb_eof(r), 1);
    EXPECT_EQ(count(r), 0);
    fdb_value v;
    EXPECT_EQ(fdb_get(r, 0, &v), FDB_ERR_NO_RECORD);
}

TEST_F(QueryTest, RunsAgainWithNewValues) {
    fdb_query* q = prepare("select * from libri where autor = :autor");
    const fdb_value a = text("Grass"), b = text("Böll");
    ASSERT_EQ(fdb_query_bind(q, 0, &a), FDB_OK);
    fdb_table* r1 = run(q);
    ASSERT_EQ(fdb_query_bind(q, 0, &b), FDB_OK);
    fdb_table* r2 = run(q);
    // The first result is counted only after the query ran again with another author. It keeps its
    // two books, so the results of one query are independent of each other and of later bindings.
    EXPECT_EQ(count(r1), 2);
    EXPECT_EQ(count(r2), 1);
}

// The same text prepared again after the first query was closed: its
// parameters start unbound, and it sees the rows another program wrote.
TEST_F(QueryTest, SameTextPreparedAgainStartsAfreshAndSeesNewRows) {
    const std::string sql = "select * from libri where autor = :autor";
    // Prepared without the helper, because this query is closed in the middle of the test and must
    // not be closed a second time by the destructor.
    fdb_query* first = nullptr;
    ASSERT_EQ(fdb_query_prepare("folix", sql.c_str(), &first), FDB_OK);
    const fdb_value grass = text("Grass");
    ASSERT_EQ(fdb_query_bind(first, 0, &grass), FDB_OK);
    fdb_table* r = nullptr;
    ASSERT_EQ(fdb_query_run(first, &r), FDB_OK);
    EXPECT_EQ(count(r), 2);
    // The result is closed before the query it came from, so nothing of the first round is open
    // when the other program writes.
    fdb_table_close(r);
    fdb_query_close(first);

    // A fatal failure inside the helper only leaves the helper. The macro makes it end this test
    // too, which would otherwise go on without the new row.
    ASSERT_NO_FATAL_FAILURE(byOtherProgram(
        "RAVIV.DB", "INSERT INTO RAVIV(Buchindex, Autor, Titel, Sachgebiet, Standort, "
                    "Verlag) VALUES(7, 'Grass', 'Im Krebsgang', 'Roman', 'Flur', 'Steidl')"));

    fdb_query* again = prepare(sql);
    // Running before any binding shows whether a value from the closed query has been carried
    // over. If "Grass" were still bound, this would succeed.
    EXPECT_EQ(fdb_query_run(again, &r), FDB_ERR_PARAM);
    ASSERT_EQ(fdb_query_bind(again, 0, &grass), FDB_OK);
    EXPECT_EQ(column(run(again), 3),
              (std::vector<std::string>{"Der Butt", "Die Blechtrommel", "Im Krebsgang"}));
}

TEST_F(QueryTest, UnboundParameterIsRefused) {
    fdb_query* q = prepare(searchSql({"autor", "jahr"}, false, false));
    const fdb_value a = text("Grass");
    ASSERT_EQ(fdb_query_bind(q, 0, &a), FDB_OK);
    fdb_table* r = nullptr;
    // Parameter 0 has a value and parameter 1 has none. The run is refused, no result is handed
    // out, and the message names the parameter concerned.
    EXPECT_EQ(fdb_query_run(q, &r), FDB_ERR_PARAM);
    EXPECT_EQ(r, nullptr);
    EXPECT_NE(std::string(fdb_errmsg()).find("jahr"), std::string::npos);
    // Two parameters have the numbers 0 and 1, so 2 is out of range. That is a wrong argument and
    // has a code of its own, apart from the one for a missing value.
    EXPECT_EQ(fdb_query_bind(q, 2, &a), FDB_ERR_ARGUMENT);
}

struct RefusedCase {
    const char* name;
    const char* sql;
};

class RefusedQueryTest : public QueryTest, public ::testing::WithParamInterface<RefusedCase> {};

// The refusal comes from preparing, so no part of such a text is run, not even the harmless select
// before a second statement.
TEST_P(RefusedQueryTest, OnlyOneReadingStatementIsTaken) {
    fdb_query* q = nullptr;
    EXPECT_EQ(fdb_query_prepare("folix", GetParam().sql, &q), FDB_ERR_SQL);
    EXPECT_EQ(q, nullptr);
    EXPECT_NE(std::string(fdb_errmsg()), "");
    // All six books are still there, which a delete carried out in spite of the error would have
    // changed.
    EXPECT_EQ(count(books_), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedQueryTest,
    ::testing::Values(RefusedCase{"garbage", "selekt * von libri"}, RefusedCase{"empty", "  "},
                      RefusedCase{"unknown_column", "select * from libri where farbe = 1"},
                      RefusedCase{"delete", "delete from raviv"},
                      RefusedCase{"update", "update raviv set autor = 'x'"},
                      RefusedCase{"two_statements", "select * from libri; delete from raviv"},
                      RefusedCase{"pragma", "pragma journal_mode=wal"},
                      RefusedCase{"attach", "attach database '/tmp/x.db' as x"},
                      RefusedCase{"drop", "drop view libri"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace folix::test
