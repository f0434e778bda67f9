#include "catalogue/statreport.h"

#include "classlib/conversions.h"
#include "classlib/dataset.h"
#include "classlib/field.h"

namespace folix {

const QString kStatSqlByAutor = QStringLiteral(
    "select * from libri where (kaufdatum >= :vonwann and kaufdatum <= :biswann) order by "
    "autor,titel asc");
const QString kStatSqlByVerlag = QStringLiteral(
    "select * from libri where (kaufdatum >= :vonwann and kaufdatum <= :biswann) order by "
    "verlag asc");
const QString kStatSqlBySachgebiet = QStringLiteral(
    "select * from libri where (kaufdatum >= :vonwann and kaufdatum <= :biswann) order by "
    "sachgebiet asc");

namespace {

// Texts shown or printed hold at most 255 characters.
QString cut(const QString& line) {
    return line.left(255);
}

QString priceText(const classlib::DataSet& result) {
    return result.field(StatPreis)->text();
}

} // namespace

QString amountText(double value) {
    return classlib::formatFixed(value, 2, classlib::formatSettings().decimalSeparator);
}

double priceValue(const QString& priceText) {
    if (priceText.isEmpty())
        return 0;
    return classlib::strToFloat(priceText);
}

int32_t countGroups(classlib::DataSet& result, int position) {
    const classlib::Field* field = result.field(position);
    result.first();
    int32_t count = 1;
    QString last = field->text();
    while (!result.eof()) {
        const QString text = field->text();
        if (text != last) {
            last = text;
            ++count;
        }
        result.next();
    }
    return count;
}

QString periodLine(double from, double to) {
    return cut(QStringLiteral("Bericht für den Zeitraum vom ") + classlib::dateToStr(from) +
               QStringLiteral(" bis ") + classlib::dateToStr(to));
}

QString subjectAmountLine(const QString& subject, double sum) {
    return cut(QStringLiteral("Für Bücher aus dem Sachgebiet \" ") + subject +
               QStringLiteral(" \" wurden von Ihnen ") + amountText(sum) +
               QStringLiteral(" DM ausgegeben."));
}

QString subjectShareLine(double sum, double total) {
    // Without a total there is no share to speak of: 0,00 rather than a
    // division by zero.
    const double share = total == 0 ? 0 : sum * 100 / total;
    return cut(QStringLiteral("Das entspricht ") + amountText(share) +
               QStringLiteral(" Protzent."));
}

QStringList noBooksLines() {
    return {QString(),
            QStringLiteral("Sie haben in dem fraglichen Zeitraum keine Bücher gekauft.")};
}

namespace {

// One pass over the result from its first row: the runs of equal texts of
// the field at `position` (exact comparison), each with the sum of its
// prices, and the sum of all prices, added row by row. Leaves the result
// past its last row.
struct Runs {
    std::vector<SubjectSum> runs;
    double total = 0;
};

Runs walkRuns(classlib::DataSet& result, int position) {
    const classlib::Field* field = result.field(position);
    const classlib::Field* price = result.field(StatPreis);
    Runs out;
    for (result.first(); !result.eof(); result.next()) {
        const QString text = field->text();
        if (out.runs.empty() || out.runs.back().subject != text)
            out.runs.push_back({text, 0});
        const double value = priceValue(price->text());
        out.runs.back().sum += value;
        out.total += value;
    }
    return out;
}

} // namespace

void buildReportLines(const StatSource& source, StatReport& report) {
    classlib::DataSet& result = source.result;
    report.ReportLine1 = periodLine(source.vonWann(), source.bisWann());
    report.ReportLine2 =
        cut(QStringLiteral("In besagtem Zeitraum haben Sie ") +
            QString::number(result.recordCount()) + QStringLiteral(" Bücher gekauft."));
    // The authors are counted and the prices added up in one pass.
    const Runs authors = walkRuns(result, StatAutor);
    report.ReportLine3 = cut(QStringLiteral("Diese waren von ") +
                             QString::number(qMax<qsizetype>(1, authors.runs.size())) +
                             QStringLiteral(" verschiedenen Autoren."));
    report.TotalSpent = authors.total;
    report.ReportLine4 = cut(QStringLiteral("Für diese Bücher haben Sie ") +
                             amountText(report.TotalSpent) + QStringLiteral(" DM ausgegeben."));
    source.openStatQuery(kStatSqlByVerlag);
    const int32_t publishers = countGroups(result, StatVerlag);
    report.ReportLine5 =
        cut(QStringLiteral("Der Betrag verteilt sich auf ") + QString::number(publishers) +
            QStringLiteral(" unterschiedliche Verlage."));
    // The subjects are counted and their sums taken in one pass; the
    // subject lines are written from these sums.
    source.openStatQuery(kStatSqlBySachgebiet);
    Runs subjects = walkRuns(result, StatSachgebiet);
    report.Subjects = std::move(subjects.runs);
    report.ReportLine6 = cut(QStringLiteral("Es wurden Bücher aus ") +
                             QString::number(qMax<qsizetype>(1, report.Subjects.size())) +
                             QStringLiteral(" verschiedenen Sachgebieten gekauft."));
    report.ReportLine7 =
        QStringLiteral("Ihre Ausgaben verteilen sich im Einzelnen auf folgende Sachgebiete :");
}

void listSubjects(const StatSource& source, const StatReport& report) {
    for (const QString& line : {QString(), report.ReportLine1, QString(), report.ReportLine2,
                                report.ReportLine3, report.ReportLine4, report.ReportLine5,
                                report.ReportLine6, QString(), report.ReportLine7, QString()})
        source.appendLine(line);
    for (const SubjectSum& group : report.Subjects) {
        source.appendLine(subjectAmountLine(group.subject, group.sum));
        source.appendLine(subjectShareLine(group.sum, report.TotalSpent));
        source.appendLine(QString());
    }
}

void reportSingleBook(const StatSource& source, StatReport& report) {
    classlib::DataSet& result = source.result;
    result.first();
    report.ReportLine1 = periodLine(source.vonWann(), source.bisWann());
    source.appendLine(QString());
    source.appendLine(report.ReportLine1);
    source.appendLine(QString());
    source.appendLine(QStringLiteral("Sie haben in dem fraglichen Zeitraum ein Buch gekauft."));
    report.ReportLine2 = cut(QStringLiteral("Für dieses Buch haben Sie ") + priceText(result) +
                             QStringLiteral(" DM ausgegeben."));
    source.appendLine(report.ReportLine2);
    report.ReportLine3 = cut(QStringLiteral("Dieses Buch gehört dem Sachgebiet \" ") +
                             result.field(StatSachgebiet)->text() + QStringLiteral(" \" an."));
    source.appendLine(report.ReportLine3);
}

} // namespace folix
