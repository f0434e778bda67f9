/*
 * Runs the query text held in folix::Search with the ranges of SuchenDlg and writes the row that
 * is current at closing back into folix::Search. The constructor attaches the fields once; the
 * query text and its parameters are set anew each time the form is shown. FormShow has to come
 * before FormActivate, which judges the outcome by whether the query is active and has rows.
 * FormClose makes the same two tests before it reads a row.
 */
#include "catalogue/suchsql.h"

#include "catalogue/bookrecord.h"
#include "catalogue/listprint.h"
#include "catalogue/searchquery.h"
#include "catalogue/suchen.h"

#include "classlib/application.h"
#include "classlib/datasource.h"
#include "classlib/dialogs.h"
#include "classlib/field.h"
#include "classlib/printing.h"
#include "classlib/query.h"

#include <QFontMetrics>
#include <QHeaderView>

using folix::BookField;

TSuchErg* SuchErg = nullptr;

namespace {

// The persistent fields of the result query, in the order by which they are
// read: author and title first.
constexpr BookField kResultFields[] = {
    BookField::Autor,    BookField::Titel,     BookField::Buchindex, BookField::Buchnummer,
    BookField::Titelorg, BookField::Stichwort, BookField::Isbn,      BookField::Jahr,
    BookField::Auflage,  BookField::Kaufdatum, BookField::Preis,     BookField::Sachgebiet,
    BookField::Standort, BookField::Verlag,
};

// The kind picks the setter and so the type the parameter gets. Date and Currency both arrive as a
// double, Integer and SmallInt both as an int; only the kind tells them apart.
void setParam(classlib::Param& param, const folix::SearchParam& value) {
    switch (value.kind) {
    case folix::ParamKind::Text:
        param.setAsString(value.value.toString());
        break;
    case folix::ParamKind::Integer:
        param.setAsInteger(value.value.toInt());
        break;
    case folix::ParamKind::SmallInt:
        param.setAsSmallInt(value.value.toInt());
        break;
    case folix::ParamKind::Date:
        param.setAsDate(value.value.toDouble());
        break;
    case folix::ParamKind::Currency:
        param.setAsCurrency(value.value.toDouble());
        break;
    }
}

} // namespace

TSuchErg::TSuchErg(QWidget* parent) : classlib::Form(parent) {
    SuchAllesSource = new classlib::DataSource(this);
    suchAlles = new classlib::Query(this);
    suchAlles->setDatabaseName(folix::kDatabaseName);
    suchAlles->setSql(QStringLiteral("\n"));
    for (BookField f : kResultFields) {
        // A local copy, so the read-only mark applies to this query's field and not to the
        // definition used elsewhere.
        classlib::FieldDef def = folix::bookFieldDef(folix::position(f));
        def.readOnly = true;
        suchAlles->addField(def);
    }
    // These positions rely on kResultFields starting with Autor and Titel; reordering that list
    // would bind the wrong fields to the grid columns and to the choice handed back.
    suchAllesAutor = suchAlles->field(0);
    suchAllesTitel = suchAlles->field(1);
    SuchAllesSource->setDataSet(suchAlles);

    ui.setupUi(this);
    finishLoading();
    setPosition(26, 123);
    setFixedSize(size());
    // Takes the column names from the fields, so they must have been added before this point.
    ui.SuchErgTab->setColumns({suchAllesAutor->name(), suchAllesTitel->name()});
    ui.SuchErgTab->setDataSource(SuchAllesSource);
    bindHandlers();
    setActiveControl(ui.SuchErgTab);
}

TSuchErg::~TSuchErg() = default;

void TSuchErg::bindHandlers() {
    onShow = [this] { FormShow(); };
    onActivate = [this] { FormActivate(); };
    onClose = [this](classlib::CloseAction& action) { FormClose(action); };
    connect(ui.DruckButton, &QPushButton::clicked, this,
            [this] { classlib::guard([this] { DruckButtonClick(); }); });
    connect(ui.Button1, &QPushButton::clicked, this,
            [this] { classlib::guard([this] { Button1Click(); }); });
}

// Author and title columns as wide as their fields' characters.
void TSuchErg::sizeColumns() {
    const QFontMetrics metrics(ui.SuchErgTab->font());
    // One entry per grid column, in the order given to setColumns. A field of size 40 with an
    // average character width of 6 pixels gets 6 * 40 + 8 = 248 pixels.
    const int widths[] = {suchAllesAutor->size(), suchAllesTitel->size()};
    for (int c = 0; c < 2; ++c)
        ui.SuchErgTab->horizontalHeader()->resizeSection(c, metrics.averageCharWidth() * widths[c] +
                                                                8);
}

void TSuchErg::FormShow() {
    // FormActivate may have disabled the button for an earlier result, so each showing starts with
    // it enabled.
    ui.DruckButton->setEnabled(true);
    // The previous result is closed before the text and parameters change.
    suchAlles->close();
    suchAlles->setSql(folix::Search.ResultSql);
    const folix::SearchRanges ranges{SuchenDlg->GetVonDatum(), SuchenDlg->GetBisDatum(),
                                     SuchenDlg->GetVonPreis(), SuchenDlg->GetBisPreis()};
    // The values are matched to the query's parameters by position, so searchParams must deliver
    // them in the order in which the query text names them.
    const std::vector<folix::SearchParam> params = folix::searchParams(folix::Search, ranges);
    // Stops at the shorter of the two lists, so param is not called with an index beyond the
    // query's parameters.
    for (int i = 0; i < int(params.size()) && i < suchAlles->paramCount(); ++i)
        setParam(suchAlles->param(i), params[size_t(i)]);
    // When this throws, sizeColumns is skipped and the column widths stay as they were.
    suchAlles->open();
    sizeColumns();
}

void TSuchErg::FormActivate() {
    // A query that could not run has been reported already: the form shows
    // an empty result without a second message.
    if (!suchAlles->active()) {
        ui.DruckButton->setEnabled(false);
        setActiveControl(ui.BitBtn1);
        return;
    }
    // Asked only once the query is known to be active, after the return above.
    if (suchAlles->isEmpty()) {
        classlib::beep();
        classlib::messageDlg(
            QStringLiteral(" Es konnte kein Buch mit Ihren Angaben gefunden werden."),
            classlib::MsgDlgType::Information, classlib::MsgDlgButtons::Ok);
        ui.DruckButton->setEnabled(false);
        setActiveControl(ui.BitBtn1);
    }
}

// Leaves the close action as it came. Without a current row it stores empty texts, so that the
// book chosen in an earlier search does not remain in folix::Search.
void TSuchErg::FormClose(classlib::CloseAction& /*action*/) {
    if (suchAlles->active() && !suchAlles->isEmpty())
        folix::setChosenBook(folix::Search, suchAllesAutor->text(), suchAllesTitel->text());
    else
        folix::setChosenBook(folix::Search, QString(), QString());
}

// FormActivate disables the button for an inactive or empty query, so a click normally finds rows
// to print.
void TSuchErg::DruckButtonClick() {
    folix::ListPrint(*suchAlles, PrintDialog1);
}

void TSuchErg::Button1Click() {
    PrinterSetupDialog1.execute();
}
