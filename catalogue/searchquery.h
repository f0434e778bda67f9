// The search criteria: the nine criteria and two ranges that the user gives
// in the search dialog, the query text built from them, its parameter list
// and the author and title of the book chosen in the result. No widgets.
#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace folix {

inline constexpr int kCriterionCount = 9;
// Criterion texts and the chosen author and title hold at most this many
// characters; longer texts are cut.
inline constexpr int kCriterionTextLength = 255;

// How a criterion's value is compared with its column.
enum class CriterionKind { Text, Integer, SmallInt };

struct Criterion {
    const char* column; // also the name of its parameter
    CriterionKind kind;
};

// The nine criteria in their fixed order: of the conditions in the query text
// and of their parameters.
inline constexpr std::array<Criterion, kCriterionCount> kCriteria{{
    {"autor", CriterionKind::Text},
    {"sachgebiet", CriterionKind::Text},
    {"verlag", CriterionKind::Text},
    {"standort", CriterionKind::Text},
    {"buchindex", CriterionKind::Integer},
    {"buchnummer", CriterionKind::Text},
    {"ISBN", CriterionKind::Text},
    {"jahr", CriterionKind::SmallInt},
    {"titel", CriterionKind::Text},
}};

// The program-wide search state. Criterion i (0-based) is given when its
// entry in CriteriaFields is not empty.
struct SearchCriteria {
    std::array<QString, kCriterionCount> CriteriaFields;
    std::array<QString, kCriterionCount> CriteriaValues;
    QString SqlText;
    QString ResultSql;
    bool CriterionAdded = false;
    bool DateRangeUsed = false;
    bool PriceRangeUsed = false;
    bool BothRangesUsed = false;
    QString ChosenAutor;
    QString ChosenTitel;
};

// The range values as the dialog's getters give them: day numbers and
// prices, 0 for a bound not given.
struct SearchRanges {
    double vonDatum = 0;
    double bisDatum = 0;
    double vonPreis = 0;
    double bisPreis = 0;
};

// Empties the nine criteria (fields and values).
void clearCriteria(SearchCriteria& criteria);

// Takes the nine dialog texts, in criterion order: a text that is not empty
// (blanks count) makes its criterion given, with the text unchanged but cut
// to kCriterionTextLength characters.
void takeCriteria(SearchCriteria& criteria, const std::array<QString, kCriterionCount>& texts);

// Builds the query text from the given criteria and the two from-values
// (a range is given when its from-value is not 0): sets SqlText, ResultSql
// and the four flags. The text depends only on what is given, never on a
// value.
void buildSearchSql(SearchCriteria& criteria, double vonDatum, double vonPreis);

// The kind of a parameter value.
enum class ParamKind { Text, Integer, SmallInt, Date, Currency };

struct SearchParam {
    QString name;
    ParamKind kind;
    QVariant value; // QString, int or double
};

// The parameters of the built query in their order of appearance, each
// with its value: the criterion parameters in criterion order, then
// VonDatum and BisDatum, then VonPreis and BisPreis, as far as the flags say
// they stand in the text. buchindex and jahr take the whole number of their
// text (throws classlib::ConvertError when it does not convert).
std::vector<SearchParam> searchParams(const SearchCriteria& criteria, const SearchRanges& ranges);

// Keeps the author and title of the chosen row, each cut to
// kCriterionTextLength characters (empty texts when there was none).
void setChosenBook(SearchCriteria& criteria, const QString& author, const QString& title);

// The search state of the program, from start to end.
extern SearchCriteria Search;

} // namespace folix
