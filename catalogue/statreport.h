// The text of the purchase statistics: the three query texts, the count of
// groups, the report lines for one book and for several books. Works on a
// data set (the statistics result) and appends lines through a callback; no
// widgets.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace classlib {
class DataSet;
}

namespace folix {

// The statistics query texts; the period goes in as the parameters
// vonwann (0) and biswann (1).
extern const QString kStatSqlByAutor;
extern const QString kStatSqlByVerlag;
extern const QString kStatSqlBySachgebiet;

// Positions of the fields of the statistics result.
enum StatField : int { StatAutor = 0, StatPreis = 1, StatSachgebiet = 2, StatVerlag = 3 };

// An amount or share by the pattern "0.00": two decimals, a half rounded
// away from zero, the Windows decimal separator, no grouping.
QString amountText(double value);

// A price text as it enters the sums: converted back into a number with
// the Windows decimal separator; a book without a price (the empty text)
// counts as 0. Throws ConvertError for any other text that is no number.
double priceValue(const QString& priceText);

// The number of runs of equal texts (exact comparison) of the field at
// `position`, from the first row to the end; 1 for an empty result and for
// one row. Leaves the result past its last row.
int32_t countGroups(classlib::DataSet& result, int position);

// The report's single lines.
QString periodLine(double from, double to);
QString subjectAmountLine(const QString& subject, double sum);
// The share of `sum` in `total`; a total of 0 gives the share 0,00.
QString subjectShareLine(double sum, double total);

// The two lines of a period without books.
QStringList noBooksLines();

// The amount of one subject: a run of rows with the same subject text.
struct SubjectSum {
    QString subject;
    double sum = 0;
};

// The texts of the last report, and the subjects' sums that its subject
// lines are written from.
struct StatReport {
    QString ReportLine1, ReportLine2, ReportLine3, ReportLine4, ReportLine5, ReportLine6,
        ReportLine7;
    double TotalSpent = 0;
    std::vector<SubjectSum> Subjects;
};

// What the report works on: the statistics result, the run of the query
// with a text, the period and where lines go.
struct StatSource {
    classlib::DataSet& result;
    std::function<void(const QString& sql)> openStatQuery;
    std::function<double()> vonWann;
    std::function<double()> bisWann;
    std::function<void(const QString& line)> appendLine;
};

// More than one book (the result run by author): sets ReportLine1..7,
// TotalSpent and the subjects' sums; runs the query by publisher and by
// subject, so the result is left in the order of the subject, past its
// last row.
void buildReportLines(const StatSource& source, StatReport& report);
// Appends the report for more than one book, one amount line, share line
// and empty line per subject. Expects buildReportLines just before; reads
// the result no more.
void listSubjects(const StatSource& source, const StatReport& report);
// Exactly one book: sets ReportLine1..3 and appends the six lines.
void reportSingleBook(const StatSource& source, StatReport& report);

} // namespace folix
