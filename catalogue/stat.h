// The statistics form: the report on the books bought in the period of the
// date-range dialog, in a memo that the user can change and print.
#pragma once

#include "catalogue/statreport.h"

#include "classlib/form.h"
#include "classlib/printing.h"

#include "ui_stat.h"

#include <cstdint>

namespace classlib {
class Field;
class Query;
} // namespace classlib

class TStatistik : public classlib::Form {
    Q_OBJECT
public:
    explicit TStatistik(QWidget* parent = nullptr);

    Ui::Statistik ui;
    // The statistics query and its fields, at the positions of StatField.
    classlib::Query* StatFrage = nullptr;
    classlib::Field* StatFrageAutor = nullptr;
    classlib::Field* StatFragePreis = nullptr;
    classlib::Field* StatFrageSachgebiet = nullptr;
    classlib::Field* StatFrageVerlag = nullptr;
    classlib::PrintDialog PrintDialog1{this};
    classlib::PrinterSetupDialog PrinterSetupDialog1{this};

    // The statistics run: the memo emptied, the query by author, then the
    // report for no book, one book or more.
    void FormActivate();
    // Runs StatFrage with `sql` and the period of the date-range dialog.
    void OpenStatQuery(const QString& sql);
    // The number of runs of equal texts of the field at `position`.
    int32_t CountGroups(int position);

    void BuildReportLines();
    void ListSubjects();
    void ReportSingleBook();
    QString SubjectAmountLine(const QString& subject, double sum) const;
    QString SubjectShareLine(double sum) const;

    // Prints the memo's lines; sets up the printer.
    void DruckClick();
    void DruckeinClick();

private:
    folix::StatSource source();
    void flushLines();

    QStringList pending_; // report lines not yet in the memo
};

extern TStatistik* Statistik;
// The statistics query texts, set at every activation.
extern QString StatSqlByAutor;
extern QString StatSqlByVerlag;
extern QString StatSqlBySachgebiet;
// The texts of the last report (ReportLine1..7, TotalSpent).
extern folix::StatReport ReportTexts;
