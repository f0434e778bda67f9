#include "catalogue/stat.h"

#include "catalogue/bookrecord.h"
#include "catalogue/vonbis.h"

#include "classlib/application.h"
#include "classlib/field.h"
#include "classlib/query.h"

TStatistik* Statistik = nullptr;
QString StatSqlByAutor;
QString StatSqlByVerlag;
QString StatSqlBySachgebiet;
folix::StatReport ReportTexts;

TStatistik::TStatistik(QWidget* parent) : classlib::Form(parent) {
    StatFrage = new classlib::Query(this);
    StatFrage->setDatabaseName(folix::kDatabaseName);
    using classlib::FieldKind;
    StatFrageAutor = StatFrage->addField({QStringLiteral("Autor"), FieldKind::String, 20});
    StatFragePreis = StatFrage->addField({QStringLiteral("Preis"), FieldKind::Currency, 0});
    StatFrageSachgebiet =
        StatFrage->addField({QStringLiteral("Sachgebiet"), FieldKind::String, 20});
    StatFrageVerlag = StatFrage->addField({QStringLiteral("Verlag"), FieldKind::String, 20});

    ui.setupUi(this);
    finishLoading();
    setPosition(33, 121);
    setActiveControl(ui.BitBtn1);
    onActivate = [this] { FormActivate(); };
    connect(ui.Druck, &QPushButton::clicked, this,
            [this] { classlib::guard([this] { DruckClick(); }); });
    connect(ui.Druckein, &QPushButton::clicked, this,
            [this] { classlib::guard([this] { DruckeinClick(); }); });
}

folix::StatSource TStatistik::source() {
    return {*StatFrage, [this](const QString& sql) { OpenStatQuery(sql); },
            [] { return VonBisZeit->GetVonWann(); }, [] { return VonBisZeit->GetBisWann(); },
            [this](const QString& line) { pending_.append(line); }};
}

void TStatistik::flushLines() {
    // The lines go into the memo in one step: as many lines appended one by
    // one would lay the memo out again each time.
    if (!pending_.isEmpty())
        ui.Memo1->appendLine(pending_.join(QLatin1Char('\n')));
    pending_.clear();
}

void TStatistik::FormActivate() {
    StatSqlByAutor = folix::kStatSqlByAutor;
    StatSqlByVerlag = folix::kStatSqlByVerlag;
    StatSqlBySachgebiet = folix::kStatSqlBySachgebiet;
    ui.Memo1->clearText();
    pending_.clear();
    try {
        OpenStatQuery(StatSqlByAutor);
        const int32_t count = StatFrage->recordCount();
        if (count == 0) {
            pending_ = folix::noBooksLines();
        } else if (count == 1) {
            ReportSingleBook();
        } else {
            BuildReportLines();
            ListSubjects();
        }
    } catch (...) {
        // The lines appended before a failure stay in the memo.
        flushLines();
        throw;
    }
    flushLines();
}

void TStatistik::OpenStatQuery(const QString& sql) {
    StatFrage->close();
    StatFrage->setSql(sql);
    StatFrage->param(0).setAsDate(VonBisZeit->GetVonWann());
    StatFrage->param(1).setAsDate(VonBisZeit->GetBisWann());
    StatFrage->open();
}

int32_t TStatistik::CountGroups(int position) {
    return folix::countGroups(*StatFrage, position);
}

void TStatistik::BuildReportLines() {
    folix::buildReportLines(source(), ReportTexts);
}

void TStatistik::ListSubjects() {
    folix::listSubjects(source(), ReportTexts);
}

void TStatistik::ReportSingleBook() {
    folix::reportSingleBook(source(), ReportTexts);
}

QString TStatistik::SubjectAmountLine(const QString& subject, double sum) const {
    return folix::subjectAmountLine(subject, sum);
}

QString TStatistik::SubjectShareLine(double sum) const {
    return folix::subjectShareLine(sum, ReportTexts.TotalSpent);
}

void TStatistik::DruckClick() {
    if (!PrintDialog1.execute())
        return;
    classlib::PrinterTextFile printer;
    printer.open();
    for (const QString& line : ui.Memo1->lines())
        printer.writeLine(line);
    printer.close();
}

void TStatistik::DruckeinClick() {
    PrinterSetupDialog1.execute();
}
