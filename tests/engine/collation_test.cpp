// The German text order and the UTF-8 helpers of the engine.
#include "engine/src/collation.h"
#include "engine/src/text.h"

#include <gtest/gtest.h>

namespace fdb {
namespace {

// Checks compareGerman directly and as the GERMAN collation of a SQLite connection, then the
// helpers that cut, count, validate and compare UTF-8 text. The order must be total: two different
// texts never compare equal, since a sort and an exact key search both rest on it. Pairs and cuts
// are tables of cases, and each pair is compared in both directions.
struct OrderCase {
    const char* less;
    const char* greater;
};

class GermanOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GermanOrderTest, OrdersLikeADictionary) {
    EXPECT_LT(compareGerman(GetParam().less, GetParam().greater), 0);
    EXPECT_GT(compareGerman(GetParam().greater, GetParam().less), 0);
}

// Base letters decide first, then umlauts, then case. "Müller" comes before "Mullerin" because the
// longer word outweighs the umlaut, and "Ofen" before "Öl" because f comes before l.
INSTANTIATE_TEST_SUITE_P(Pairs, GermanOrderTest,
                         ::testing::Values(OrderCase{"Apfel", "Äpfel"}, OrderCase{"Äpfel", "Birne"},
                                           OrderCase{"apfel", "Apfel"}, OrderCase{"Zebra", "zz"},
                                           OrderCase{"Ofen", "Öl"}, OrderCase{"Muller", "Müller"},
                                           OrderCase{"Müller", "Mullerin"},
                                           OrderCase{"Strasse", "Straße"}, OrderCase{"", "A"},
                                           OrderCase{"A", "A "}, OrderCase{"1", "A"}));

// Texts that ICU holds equal still differ: the bytes decide.
TEST(GermanOrder, EqualOnlyForTheSameBytes) {
    EXPECT_EQ(compareGerman("Müller", "Müller"), 0);
    const std::string composed = "M\xc3\xbcller";    // ü as one code point
    const std::string decomposed = "Mu\xcc\x88ller"; // u + combining diaeresis
    EXPECT_NE(compareGerman(composed, decomposed), 0);
    // Swapping the arguments must flip the sign of the tie-break as well, or a sort could order
    // the same pair both ways.
    EXPECT_EQ(compareGerman(composed, decomposed), -compareGerman(decomposed, composed));
}

TEST(GermanOrder, SqliteUsesItForOrderAndKeepsEqualityExact) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // A collation belongs to one connection and has to be registered there before a statement
    // sorts or compares by it.
    ASSERT_EQ(registerGermanCollation(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(v TEXT COLLATE GERMAN);"
                           "INSERT INTO t VALUES('Öl'),('Ofen'),('oben'),('Zorn'),('Äther');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT group_concat(v, ',') FROM (SELECT v FROM t ORDER BY v)",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                 "Äther,oben,Ofen,Öl,Zorn");
    sqlite3_finalize(s);
    // The comparison takes the column's collation. The table holds "Ofen", so "ofen" finds nothing
    // although the two are neighbours in the order.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t WHERE v = 'ofen'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// The width counts characters, not bytes: "Böll" cut to 2 is "Bö", which takes three bytes.
struct CutCase {
    const char* text;
    int width;
    const char* expected;
};

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, CutsWholeCharacters) {
    EXPECT_EQ(std::string(cutToWidth(GetParam().text, GetParam().width)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, CutTest,
                         ::testing::Values(CutCase{"Böll", 20, "Böll"}, CutCase{"Böll", 2, "Bö"},
                                           CutCase{"äöü", 1, "ä"}, CutCase{"€uro", 1, "€"},
                                           CutCase{"abc", 0, ""}, CutCase{"", 5, ""}));

TEST(Utf8, ValidityAndCount) {
    EXPECT_TRUE(isValidUtf8("Straße"));
    // The literal is split because a hex escape takes as many hex digits as follow: "\xdfe" would
    // be read as one escape.
    EXPECT_FALSE(isValidUtf8("Stra\xdf"
                             "e")); // Latin-1
    // The explicit length keeps the zero byte in the text; built from the literal alone, the
    // string would end after "a".
    EXPECT_FALSE(isValidUtf8(std::string("a\0b", 3)));
    // A lead byte that announces a second byte, with none following.
    EXPECT_FALSE(isValidUtf8("\xc3"));
    // Six characters in seven bytes, since ß takes two.
    EXPECT_EQ(characterCount("Straße"), 6);
    EXPECT_TRUE(sameName("FOLIX", "folix"));
    EXPECT_FALSE(sameName("folix", "folix "));
}

} // namespace
} // namespace fdb
