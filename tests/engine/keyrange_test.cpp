// The key-range SQL of the cursor: which rows come after or before a key
// in index order, and which rows equal a key, for keys with and without
// values at each level.
#include "engine/src/keyrange.h"

#include <gtest/gtest.h>

namespace fdb {
namespace {

// Column names arrive already quoted for SQL, in index order. The rowid stands last and settles
// the order of rows whose author and title are equal.
const std::vector<std::string> kBooks = {"\"Autor\"", "\"Titel\"", "rowid"};
const std::vector<std::string> kLookup = {"\"Autor\"", "rowid"};

// In SQL, DESC applies to a single term, so the backward order has to repeat it after each column,
// rowid included.
TEST(KeyOrder, AscendingAndDescendingOverEveryKeyColumn) {
    EXPECT_EQ(keyOrder(kBooks, true), " ORDER BY \"Autor\", \"Titel\", rowid");
    EXPECT_EQ(keyOrder(kBooks, false), " ORDER BY \"Autor\" DESC, \"Titel\" DESC, rowid DESC");
    EXPECT_EQ(keyOrder({"rowid"}, true), " ORDER BY rowid");
}

struct RangesCase {
    const char* name;
    std::vector<std::string> columns;
    // One flag for each column before the rowid, true where the key has no value there. The rowid
    // has no flag, so the key made of the rowid alone comes with an empty list.
    std::vector<bool> nullAt;
    bool forward;
    // Ranges run from the nearest rows outward. Forward from ('Grass', 'Der Butt', 7) come the
    // same author and title with a rowid above 7, then later titles of Grass, then later authors.
    // The numbers beside each text are the key positions to bind to its question marks in turn: a
    // title without a value becomes IS NULL and takes no parameter, so {0, 1, 2} shrinks to {0,
    // 2}.
    std::vector<KeyRange> expected;
};

class RangesFrom : public testing::TestWithParam<RangesCase> {};

// Comparing the vectors makes the number and sequence of the ranges count too: a cursor reading
// them one after another would otherwise get its rows out of order. Backward ranges need IS NULL
// entries of their own, because in SQL a comparison such as "Titel" < ? is not true for a row
// without a title.
TEST_P(RangesFrom, SplitsTheRestOfTheIndexIntoPlainRanges) {
    const RangesCase& c = GetParam();
    EXPECT_EQ(rangesFrom(c.columns, c.nullAt, c.forward), c.expected);
}

// Texts without a value sort first: forward from a null level the rest of
// that level is every row with a value; backward from it nothing lies
// before within the level.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangesFrom,
    testing::Values(
        RangesCase{"ForwardAllValues",
                   kBooks,
                   {false, false},
                   true,
                   {{" WHERE \"Autor\" = ? AND \"Titel\" = ? AND rowid > ?", {0, 1, 2}},
                    {" WHERE \"Autor\" = ? AND \"Titel\" > ?", {0, 1}},
                    {" WHERE \"Autor\" > ?", {0}}}},
        RangesCase{"ForwardTitleWithoutValue",
                   kBooks,
                   {false, true},
                   true,
                   {{" WHERE \"Autor\" = ? AND \"Titel\" IS NULL AND rowid > ?", {0, 2}},
                    {" WHERE \"Autor\" = ? AND \"Titel\" IS NOT NULL", {0}},
                    {" WHERE \"Autor\" > ?", {0}}}},
        RangesCase{"ForwardNothingHasAValue",
                   kBooks,
                   {true, true},
                   true,
                   {{" WHERE \"Autor\" IS NULL AND \"Titel\" IS NULL AND rowid > ?", {2}},
                    {" WHERE \"Autor\" IS NULL AND \"Titel\" IS NOT NULL", {}},
                    {" WHERE \"Autor\" IS NOT NULL", {}}}},
        RangesCase{"BackwardAllValues",
                   kBooks,
                   {false, false},
                   false,
                   {{" WHERE \"Autor\" = ? AND \"Titel\" = ? AND rowid < ?", {0, 1, 2}},
                    {" WHERE \"Autor\" = ? AND \"Titel\" < ?", {0, 1}},
                    {" WHERE \"Autor\" = ? AND \"Titel\" IS NULL", {0}},
                    {" WHERE \"Autor\" < ?", {0}},
                    {" WHERE \"Autor\" IS NULL", {}}}},
        RangesCase{"BackwardTitleWithoutValue",
                   kBooks,
                   {false, true},
                   false,
                   {{" WHERE \"Autor\" = ? AND \"Titel\" IS NULL AND rowid < ?", {0, 2}},
                    {" WHERE \"Autor\" < ?", {0}},
                    {" WHERE \"Autor\" IS NULL", {}}}},
        RangesCase{"BackwardAuthorWithoutValue",
                   kBooks,
                   {true, false},
                   false,
                   {{" WHERE \"Autor\" IS NULL AND \"Titel\" = ? AND rowid < ?", {1, 2}},
                    {" WHERE \"Autor\" IS NULL AND \"Titel\" < ?", {1}},
                    {" WHERE \"Autor\" IS NULL AND \"Titel\" IS NULL", {}}}},
        RangesCase{"LookupForward",
                   kLookup,
                   {false},
                   true,
                   {{" WHERE \"Autor\" = ? AND rowid > ?", {0, 1}}, {" WHERE \"Autor\" > ?", {0}}}},
        RangesCase{"RowNumberOnlyBackward", {"rowid"}, {}, false, {{" WHERE rowid < ?", {0}}}}),
    [](const testing::TestParamInfo<RangesCase>& info) { return info.param.name; });

struct EqualsCase {
    const char* name;
    std::vector<bool> nullAt;
    // How many leading columns take part. With 1 only the author is compared, although the column
    // list holds three names.
    int count;
    KeyRange expected;
};

class KeyEquals : public testing::TestWithParam<EqualsCase> {};

// The rowid appears in none of the expected texts, so they match every row that shares the leading
// values. A level without a value has to be written IS NULL, since = with NULL is never true in
// SQL and would match no row.
TEST_P(KeyEquals, BindsTheLevelsWithValues) {
    const EqualsCase& c = GetParam();
    EXPECT_EQ(keyEquals(kBooks, c.nullAt, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEquals,
    testing::Values(EqualsCase{"AuthorOnly", {false}, 1, {" WHERE \"Autor\" = ?", {0}}},
                    EqualsCase{"AuthorAndTitle",
                               {false, false},
                               2,
                               {" WHERE \"Autor\" = ? AND \"Titel\" = ?", {0, 1}}},
                    EqualsCase{"TitleWithoutValue",
                               {false, true},
                               2,
                               {" WHERE \"Autor\" = ? AND \"Titel\" IS NULL", {0}}},
                    EqualsCase{"AuthorWithoutValue", {true}, 1, {" WHERE \"Autor\" IS NULL", {}}}),
    [](const testing::TestParamInfo<EqualsCase>& info) { return info.param.name; });

} // namespace
} // namespace fdb
