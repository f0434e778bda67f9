#include "catalogue/searchquery.h"

#include "classlib/conversions.h"

namespace folix {

SearchCriteria Search;

void clearCriteria(SearchCriteria& criteria) {
    for (int i = 0; i < kCriterionCount; ++i) {
        criteria.CriteriaFields[size_t(i)].clear();
        criteria.CriteriaValues[size_t(i)].clear();
    }
}

void takeCriteria(SearchCriteria& criteria, const std::array<QString, kCriterionCount>& texts) {
    for (int i = 0; i < kCriterionCount; ++i) {
        const QString& text = texts[size_t(i)];
        if (text.isEmpty())
            continue;
        criteria.CriteriaFields[size_t(i)] = QLatin1String(kCriteria[size_t(i)].column);
        criteria.CriteriaValues[size_t(i)] = text.left(kCriterionTextLength);
    }
}

void buildSearchSql(SearchCriteria& c, double vonDatum, double vonPreis) {
    c.DateRangeUsed = false;
    c.PriceRangeUsed = false;
    c.BothRangesUsed = false;
    c.SqlText = QStringLiteral("select * from libri where ");
    c.CriterionAdded = false;
    const auto addCondition = [&c](const QString& condition) {
        if (c.CriterionAdded)
            c.SqlText += QStringLiteral("and ");
        c.SqlText += condition;
        c.CriterionAdded = true;
    };
    for (const QString& column : c.CriteriaFields)
        if (!column.isEmpty())
            addCondition(column + QStringLiteral(" = :") + column + QLatin1Char(' '));
    if (vonDatum != 0) {
        c.DateRangeUsed = true;
        addCondition(QStringLiteral("(kaufdatum >= :VonDatum and kaufdatum <= :BisDatum ) "));
    }
    if (vonPreis != 0) {
        c.PriceRangeUsed = true;
        addCondition(QStringLiteral("(preis >= :VonPreis and preis <= :BisPreis ) "));
    }
    c.BothRangesUsed = c.DateRangeUsed && c.PriceRangeUsed;
    if (c.CriterionAdded)
        c.SqlText += QStringLiteral("order by autor,titel asc");
    c.ResultSql = c.SqlText;
}

std::vector<SearchParam> searchParams(const SearchCriteria& c, const SearchRanges& r) {
    std::vector<SearchParam> params;
    for (int i = 0; i < kCriterionCount; ++i) {
        const QString& column = c.CriteriaFields[size_t(i)];
        if (column.isEmpty())
            continue;
        const QString& text = c.CriteriaValues[size_t(i)];
        switch (kCriteria[size_t(i)].kind) {
        case CriterionKind::Text:
            params.push_back({column, ParamKind::Text, text});
            break;
        case CriterionKind::Integer:
            params.push_back({column, ParamKind::Integer, int(classlib::strToInt(text))});
            break;
        case CriterionKind::SmallInt:
            params.push_back({column, ParamKind::SmallInt, int(classlib::strToInt(text))});
            break;
        }
    }
    if (c.DateRangeUsed) {
        params.push_back({QStringLiteral("VonDatum"), ParamKind::Date, r.vonDatum});
        params.push_back({QStringLiteral("BisDatum"), ParamKind::Date, r.bisDatum});
    }
    if (c.PriceRangeUsed) {
        params.push_back({QStringLiteral("VonPreis"), ParamKind::Currency, r.vonPreis});
        params.push_back({QStringLiteral("BisPreis"), ParamKind::Currency, r.bisPreis});
    }
    return params;
}

void setChosenBook(SearchCriteria& criteria, const QString& author, const QString& title) {
    criteria.ChosenAutor = author.left(kCriterionTextLength);
    criteria.ChosenTitel = title.left(kCriterionTextLength);
}

} // namespace folix
