// The table over the real engine, on temporary catalogues: field checks at
// open, states, post and its required-field check, moves, append, delete,
// set-field rules, record count, key search, notifications and queries.
#include "classlib/conversions.h"
#include "classlib/datasource.h"
#include "classlib/errors.h"
#include "classlib/query.h"
#include "classlib/session.h"
#include "classlib/table.h"

#include "tests/classlib/book_fields.h"
#include "tests/qt_printers.h"
#include "tests/support/temp_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classlib {
namespace {

using fixtures::addBook;
using fixtures::kBookFields;

// The book record as the main form declares it.

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

// Records what a data set tells its controls through their data source.
class RecordingLink {
public:
    void setDataSource(DataSource* source) {
        context_ = std::make_unique<QObject>(); // drops the old connections
        if (!source)
            return;
        QObject::connect(source, &DataSource::activeChanged, context_.get(),
                         [this] { events.push_back("active"); });
        QObject::connect(source, &DataSource::recordChanged, context_.get(), [this](Field* field) {
            events.push_back(field ? "field:" + field->name().toStdString() : "record");
        });
        QObject::connect(source, &DataSource::stateChanged, context_.get(),
                         [this] { events.push_back("state"); });
        QObject::connect(source, &DataSource::rowsChanged, context_.get(),
                         [this] { events.push_back("rows"); });
        QObject::connect(source, &DataSource::writeRequested, context_.get(),
                         [this](std::exception_ptr& failure) {
                             events.push_back("update");
                             if (onUpdate && !failure)
                                 onUpdate();
                         });
        QObject::connect(source, &DataSource::focusRequested, context_.get(),
                         [this](Field* field, bool& done) {
                             if (done)
                                 return;
                             focused.push_back(field->name().toStdString());
                             done = true;
                         });
        events.push_back("active");
    }
    std::vector<std::string> events;
    std::vector<std::string> focused;
    std::function<void()> onUpdate;

private:
    std::unique_ptr<QObject> context_;
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue_ = std::make_unique<folix::test::TempCatalogue>();
        startEngine("FOLIX");
        buch = makeBooks();
        buch->open();
    }
    void TearDown() override {
        buch.reset();
        stopEngine();
        catalogue_.reset();
    }

    static std::unique_ptr<Table> makeBooks() {
        auto t = std::make_unique<Table>();
        t->setDatabaseName("folix");
        t->setTableName("RAVIV.DB");
        for (const FieldDef& def : kBookFields)
            t->addField(def);
        return t;
    }

    // The titles of the stored books in index order, read by a table of its own.
    static QStringList storedTitles() {
        auto t = makeBooks();
        t->open();
        QStringList titles;
        for (t->first(); !t->eof(); t->next())
            titles << t->fieldByName("Titel")->text();
        return titles;
    }

    void addThree() {
        addBook(*buch, 1, "Böll", "Ansichten eines Clowns");
        addBook(*buch, 2, "Grass", "Die Blechtrommel");
        addBook(*buch, 3, "Mann", "Zauberberg");
        buch->first();
    }

    std::unique_ptr<folix::test::TempCatalogue> catalogue_;
    std::unique_ptr<Table> buch;
};

TEST_F(TableTest, OpensInBrowseStateOnTheFirstRow) {
    EXPECT_EQ(buch->state(), DataSetState::Browse);
    EXPECT_TRUE(buch->bof());
    EXPECT_TRUE(buch->eof());
    EXPECT_EQ(buch->recordCount(), 0);
    EXPECT_EQ(buch->fieldCount(), 14);
    EXPECT_EQ(buch->fieldByName("autor"), buch->field(2));
    EXPECT_EQ(errorOf([&] { buch->fieldByName("Farbe"); }), "Feld 'Farbe' nicht gefunden");
}

struct MismatchCase {
    const char* what;
    FieldDef def;
};

TEST_F(TableTest, PersistentFieldsMustMatchTheColumns) {
    static const MismatchCase cases[] = {
        {"missing column", {"Farbe", FieldKind::String, 10}},
        {"wrong kind", {"Jahr", FieldKind::Integer, 0}},
        {"wrong size", {"Autor", FieldKind::String, 30}},
        {"text as number", {"Isbn", FieldKind::Integer, 0}},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.setDatabaseName("folix");
        t.setTableName("RAVIV.DB");
        t.addField({"Buchindex", FieldKind::Integer, 0, true, true});
        t.addField(c.def);
        EXPECT_THROW(t.open(), EngineError);
        EXPECT_FALSE(t.active());
    }
}

TEST_F(TableTest, MissingTableOrAliasFailsWithTheEnginesMessage) {
    Table t;
    t.setDatabaseName("folix");
    t.setTableName("FEHLT.DB");
    try {
        t.open();
        FAIL() << "opened";
    } catch (const EngineError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    Table u;
    u.setDatabaseName("nirgends");
    u.setTableName("RAVIV.DB");
    EXPECT_THROW(u.open(), EngineError);
}

TEST_F(TableTest, EditOnAnEmptyTableStartsANewRecord) {
    buch->edit();
    EXPECT_EQ(buch->state(), DataSetState::Insert);
    buch->fieldByName("Autor")->setText("Böll");
    EXPECT_TRUE(buch->modified());
    EXPECT_EQ(buch->recordCount(), 0); // the pending book is not counted
    buch->edit();                      // nothing changes in insert state
    EXPECT_EQ(buch->state(), DataSetState::Insert);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Böll");
}

TEST_F(TableTest, PostOutsideEditOrInsertFails) {
    EXPECT_EQ(errorOf([&] { buch->post(); }), "Datenmenge weder im Editier- noch im Einfügemodus");
    addThree();
    EXPECT_EQ(errorOf([&] { buch->post(); }), "Datenmenge weder im Editier- noch im Einfügemodus");
}

struct RequiredCase {
    const char* filled; // letters: a Autor, s Sachgebiet, o Standort, v Verlag
    const char* message;
};

TEST_F(TableTest, PostChecksRequiredFieldsInFieldOrder) {
    static const RequiredCase cases[] = {
        {"", "Feld 'Autor' muß einen Wert haben"},
        {"sov", "Feld 'Autor' muß einen Wert haben"},
        {"a", "Feld 'Sachgebiet' muß einen Wert haben"},
        {"ao", "Feld 'Sachgebiet' muß einen Wert haben"},
        {"as", "Feld 'Standort' muß einen Wert haben"},
        {"aso", "Feld 'Verlag' muß einen Wert haben"},
        {"asov", "(no error)"},
    };
    RecordingLink link;
    DataSource source;
    source.setDataSet(buch.get());
    link.setDataSource(&source);
    for (const RequiredCase& c : cases) {
        SCOPED_TRACE(c.filled);
        buch->cancel();
        buch->append();
        const std::string f = c.filled;
        if (f.find('a') != std::string::npos)
            buch->fieldByName("Autor")->setText("Böll");
        if (f.find('s') != std::string::npos)
            buch->fieldByName("Sachgebiet")->setText("Roman");
        if (f.find('o') != std::string::npos)
            buch->fieldByName("Standort")->setText("R1");
        if (f.find('v') != std::string::npos)
            buch->fieldByName("Verlag")->setText("Ullstein");
        link.focused.clear();
        EXPECT_EQ(errorOf([&] { buch->post(); }), c.message);
        if (f == "asov") {
            EXPECT_EQ(buch->state(), DataSetState::Browse);
            EXPECT_TRUE(link.focused.empty());
        } else {
            EXPECT_EQ(buch->state(), DataSetState::Insert);
            ASSERT_EQ(link.focused.size(), 1u);
            EXPECT_EQ("Feld '" + link.focused[0] + "' muß einen Wert haben", c.message);
        }
    }
    // Buchindex is required but read-only: it was never checked.
    EXPECT_EQ(buch->recordCount(), 1);
}

TEST_F(TableTest, PostPullsTheControlsTextFirst) {
    RecordingLink link;
    DataSource source;
    source.setDataSet(buch.get());
    link.setDataSource(&source);
    link.onUpdate = [&] {
        if (buch->state() != DataSetState::Browse && buch->fieldByName("Autor")->isNull())
            buch->fieldByName("Autor")->setText("Kästner");
    };
    buch->append();
    buch->fieldByName("Sachgebiet")->setText("Roman");
    buch->fieldByName("Standort")->setText("R1");
    buch->fieldByName("Verlag")->setText("Atrium");
    buch->post();
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Kästner");
    EXPECT_EQ(buch->recordCount(), 1);
}

TEST_F(TableTest, SetFieldTextRules) {
    EXPECT_EQ(errorOf([&] { buch->fieldByName("Titel")->setText("x"); }),
              "Datenmenge weder im Editier- noch im Einfügemodus");
    buch->edit();
    EXPECT_EQ(errorOf([&] { buch->field(0)->setText("7"); }),
              "Feld 'Buchindex' kann nicht verändert werden");
    EXPECT_FALSE(buch->modified());
    Field* titel = buch->fieldByName("Titel");
    titel->setText(QString(60, QChar('x')));
    EXPECT_EQ(titel->text().size(), 50);
    titel->setText("");
    EXPECT_TRUE(titel->isNull());
    EXPECT_EQ(errorOf([&] { buch->fieldByName("Jahr")->setText("19a5"); }),
              "'19a5' ist kein gültiger Integerwert");
    EXPECT_EQ(errorOf([&] { buch->fieldByName("Jahr")->setText("40000"); }),
              "'40000' liegt nicht im Bereich von -32768 bis 32767");
    EXPECT_EQ(errorOf([&] { buch->fieldByName("Kaufdatum")->setText("31.2.1990"); }),
              "'31.2.1990' ist kein gültiges Datum");
    buch->fieldByName("Kaufdatum")->setText("1.1.95");
    EXPECT_EQ(buch->fieldByName("Kaufdatum")->text(), "01.01.1995");
    buch->fieldByName("Preis")->setText("12,5");
    EXPECT_EQ(buch->fieldByName("Preis")->text(), "12,50");
    EXPECT_EQ(buch->fieldByName("Preis")->displayText(), "12,50 DM");
}

TEST_F(TableTest, AllKindsSurviveAStore) {
    buch->append();
    buch->field(0)->setReadOnly(false);
    buch->field(0)->setText("42");
    buch->field(0)->setReadOnly(true);
    const char* const texts[14] = {"42",        "N-17",  "Böll", "Titel",      "Original",
                                   "Bemerkung", "3-49",  "1971", "2. Auflage", "18.04.1971",
                                   "12,50",     "Roman", "R1",   "Ullstein"};
    for (int i = 1; i < 14; ++i)
        buch->field(i)->setText(texts[i]);
    buch->post();
    auto t = makeBooks();
    t->open();
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(t->field(i)->text(), texts[i]) << i;
}

TEST_F(TableTest, MovesStoreAChangedRecordAndDropAnUnchangedOne) {
    addThree();
    buch->edit();
    buch->fieldByName("Titel")->setText("Billard um halb zehn");
    buch->next();
    EXPECT_EQ(buch->state(), DataSetState::Browse);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Grass");
    EXPECT_EQ(storedTitles(),
              QStringList({"Billard um halb zehn", "Die Blechtrommel", "Zauberberg"}));

    buch->edit();
    buch->next();
    EXPECT_EQ(buch->state(), DataSetState::Browse);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Mann");
}

TEST_F(TableTest, AFailedStorePreventsTheMove) {
    addThree();
    buch->next();
    buch->edit();
    buch->fieldByName("Verlag")->setText("");
    EXPECT_EQ(errorOf([&] { buch->next(); }), "Feld 'Verlag' muß einen Wert haben");
    EXPECT_EQ(buch->state(), DataSetState::Edit);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Grass");
    EXPECT_EQ(errorOf([&] { buch->first(); }), "Feld 'Verlag' muß einen Wert haben");
    EXPECT_EQ(errorOf([&] { buch->append(); }), "Feld 'Verlag' muß einen Wert haben");
    EXPECT_EQ(errorOf([&] { buch->findKey({"Böll"}); }), "Feld 'Verlag' muß einen Wert haben");
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Grass");
}

TEST_F(TableTest, BofAndEofFollowTheMoves) {
    addThree();
    EXPECT_TRUE(buch->bof());
    EXPECT_FALSE(buch->eof());
    buch->next();
    EXPECT_FALSE(buch->bof());
    buch->last();
    EXPECT_TRUE(buch->eof());
    buch->next();
    EXPECT_TRUE(buch->eof());
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Mann");
    buch->first();
    buch->prior();
    EXPECT_TRUE(buch->bof());
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Böll");
}

TEST_F(TableTest, AppendStoresThePendingRecordFirst) {
    addThree();
    buch->edit();
    buch->fieldByName("Titel")->setText("Gruppenbild mit Dame");
    buch->append();
    EXPECT_EQ(buch->state(), DataSetState::Insert);
    EXPECT_TRUE(buch->fieldByName("Autor")->isNull());
    EXPECT_EQ(storedTitles().front(), "Gruppenbild mit Dame");
    EXPECT_EQ(buch->recordCount(), 3);
}

TEST_F(TableTest, DeleteMakesTheFollowingRecordCurrent) {
    addThree();
    buch->next(); // Grass
    buch->edit();
    buch->deleteRecord();
    EXPECT_EQ(buch->state(), DataSetState::Browse);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Mann");
    EXPECT_EQ(buch->recordCount(), 2);
    buch->deleteRecord(); // the last one: the previous becomes current
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Böll");
    buch->deleteRecord();
    EXPECT_EQ(buch->recordCount(), 0);
    EXPECT_TRUE(buch->eof());
    EXPECT_TRUE(buch->fieldByName("Autor")->isNull());
    EXPECT_THROW(buch->deleteRecord(), DatabaseError);
}

TEST_F(TableTest, DeleteInInsertStateDropsTheNewRecord) {
    addThree();
    buch->next();
    buch->append();
    buch->fieldByName("Autor")->setText("Neu");
    buch->deleteRecord();
    EXPECT_EQ(buch->state(), DataSetState::Browse);
    EXPECT_EQ(buch->recordCount(), 3);
    EXPECT_EQ(buch->fieldByName("Autor")->text(), "Grass");
}

TEST_F(TableTest, FindKeyOnAuthorAndTitle) {
    addThree();
    addBook(*buch, 4, "Grass", "Katz und Maus");
    buch->first();
    EXPECT_TRUE(buch->findKey({"Grass", "Katz und Maus"}));
    EXPECT_EQ(buch->field(0)->text(), "4");
    EXPECT_TRUE(buch->findKey({"Grass"}));
    EXPECT_EQ(buch->fieldByName("Titel")->text(), "Die Blechtrommel");
    EXPECT_FALSE(buch->findKey({"grass", "Katz und Maus"})); // exact
    EXPECT_EQ(buch->fieldByName("Titel")->text(), "Die Blechtrommel");
    EXPECT_FALSE(buch->findKey({"", ""}));
    // A pending change is stored before the search.
    buch->edit();
    buch->fieldByName("Titel")->setText("Hundejahre");
    EXPECT_TRUE(buch->findKey({"Mann", "Zauberberg"}));
    EXPECT_TRUE(storedTitles().contains("Hundejahre"));
}

TEST_F(TableTest, KeyStateOnALookupTable) {
    Table autor;
    autor.setDatabaseName("folix");
    autor.setTableName("AUTOR.DB");
    autor.open();
    ASSERT_EQ(autor.fieldCount(), 1);
    EXPECT_EQ(autor.field(0)->name(), "Autor");
    EXPECT_EQ(autor.field(0)->size(), 20);
    for (const char* name : {"Böll", "Grass", "Mann"}) {
        autor.append();
        autor.fieldByName("Autor")->setText(name);
        autor.post();
    }
    autor.setKey();
    EXPECT_EQ(autor.state(), DataSetState::SetKey);
    autor.field(0)->setText("Grass");
    EXPECT_TRUE(autor.gotoKey());
    EXPECT_EQ(autor.state(), DataSetState::Browse);
    EXPECT_EQ(autor.field(0)->text(), "Grass");
    autor.setKey();
    autor.field(0)->setText("Kafka");
    EXPECT_FALSE(autor.gotoKey());
    EXPECT_EQ(autor.field(0)->text(), "Grass");
    // A key longer than the field is cut to its width.
    autor.append();
    autor.field(0)->setText("Hoffmann von Fallersleben");
    autor.post();
    autor.first();
    autor.setKey();
    autor.field(0)->setText("Hoffmann von Fallersleben");
    EXPECT_TRUE(autor.gotoKey());
    EXPECT_EQ(autor.field(0)->text(), "Hoffmann von Fallers");
    EXPECT_EQ(autor.columnTexts(autor.field(0)),
              QStringList({"Böll", "Grass", "Hoffmann von Fallers", "Mann"}));
    EXPECT_EQ(autor.field(0)->text(), "Hoffmann von Fallers"); // the cursor did not move
}

TEST_F(TableTest, ReadOnlyTableRefusesChanges) {
    auto t = makeBooks();
    t->setReadOnly(true);
    t->open();
    EXPECT_FALSE(t->canModify());
    EXPECT_THROW(t->edit(), DatabaseError);
    EXPECT_THROW(t->append(), DatabaseError);
}

TEST_F(TableTest, NotifiesItsControls) {
    addThree();
    RecordingLink link;
    DataSource source;
    source.setDataSet(buch.get());
    link.setDataSource(&source);
    link.events.clear();
    buch->next();
    EXPECT_EQ(link.events, (std::vector<std::string>{"record"}));
    link.events.clear();
    buch->edit();
    buch->fieldByName("Titel")->setText("Hundejahre");
    EXPECT_EQ(link.events, (std::vector<std::string>{"state", "field:Titel"}));
    link.events.clear();
    buch->post();
    EXPECT_EQ(link.events, (std::vector<std::string>{"update", "state", "record"}));
    link.events.clear();
    buch->append();
    buch->cancel();
    EXPECT_EQ(link.events, (std::vector<std::string>{"state", "record", "state", "record"}));
    link.events.clear();
    buch->deleteRecord();
    EXPECT_EQ(link.events, (std::vector<std::string>{"rows", "record"}));
    link.events.clear();
    buch->close();
    EXPECT_EQ(link.events, (std::vector<std::string>{"active"}));
}

TEST_F(TableTest, BatchCommitsAndRollsBack) {
    addThree();
    buch->beginBatch();
    buch->deleteRecord();
    buch->commitBatch();
    EXPECT_EQ(buch->recordCount(), 2);
    buch->beginBatch();
    buch->deleteRecord();
    buch->rollbackBatch();
    EXPECT_EQ(buch->recordCount(), 2);
}

TEST(QueryParams, NumberedInOrderOfAppearance) {
    EXPECT_EQ(Query::parseParamNames(
                  "select * from libri where autor = :autor and jahr = :jahr "
                  "and kaufdatum >= :VonDatum and kaufdatum <= :BisDatum order by autor"),
              QStringList({"autor", "jahr", "VonDatum", "BisDatum"}));
    EXPECT_EQ(Query::parseParamNames("select ':nein', \":auch\" from t where a = :ja::text"),
              QStringList({"ja"}));
    EXPECT_EQ(Query::parseParamNames("select 1"), QStringList());
}

TEST_F(TableTest, QueryWithTypedParameters) {
    addThree();
    buch->first();
    buch->edit();
    buch->fieldByName("Kaufdatum")->setText("18.04.1971");
    buch->fieldByName("Preis")->setText("12,50");
    buch->fieldByName("Jahr")->setText("1963");
    buch->post();

    Query q;
    q.setDatabaseName("folix");
    q.setSql("select * from libri where jahr = :jahr and kaufdatum >= :VonDatum and "
             "kaufdatum <= :BisDatum and preis >= :VonPreis and preis <= :BisPreis "
             "order by autor,titel asc");
    ASSERT_EQ(q.paramCount(), 5);
    EXPECT_EQ(q.param(0).name(), "jahr");
    EXPECT_THROW(q.open(), DatabaseError); // parameters without values
    q.param(0).setAsSmallInt(1963);
    q.param(1).setAsDate(encodeDate(1971, 1, 1));
    q.param(2).setAsDate(encodeDate(1971, 12, 31));
    q.param(3).setAsCurrency(10);
    q.param(4).setAsCurrency(20);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("Autor")->text(), "Böll");
    EXPECT_EQ(q.fieldByName("Preis")->text(), "12,50");
    EXPECT_FALSE(q.canModify());
    EXPECT_THROW(q.edit(), DatabaseError);
    q.close();
    q.setSql("select * from libri where autor = :autor order by autor,titel asc");
    q.param(0).setAsString("Grass");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("Titel")->text(), "Die Blechtrommel");
    q.next();
    EXPECT_TRUE(q.eof());
}

// A query's fields are read from its rows when asked for: whatever the order
// of moves and reads, a field gives the value of the current row, also for
// rows passed without a read, past the last row and after a reopening.
TEST_F(TableTest, QueryFieldsFollowTheCurrentRowHoweverRead) {
    addThree();
    Query q;
    q.setDatabaseName("folix");
    q.setSql("select * from libri order by autor,titel asc");
    q.open();
    Field* autor = q.fieldByName("Autor");
    Field* titel = q.fieldByName("Titel");
    Field* index = q.fieldByName("Buchindex");
    q.next(); // the first row never read
    EXPECT_EQ(titel->text(), "Die Blechtrommel");
    q.next();
    EXPECT_EQ(index->asInteger(), 3);
    EXPECT_EQ(autor->text(), "Mann");
    q.prior();
    EXPECT_EQ(autor->text(), "Grass");
    EXPECT_EQ(index->asInteger(), 2);
    q.last();
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(titel->text(), "Zauberberg");
    q.first();
    EXPECT_EQ(titel->text(), "Ansichten eines Clowns");
    EXPECT_EQ(autor->text(), "Böll");
    q.close();
    q.open(); // fields made anew from the columns
    EXPECT_EQ(q.fieldByName("Buchindex")->asInteger(), 1);
    q.close();
    q.setSql("select * from libri where autor = 'Niemand'");
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.fieldByName("Autor")->isNull());
}

} // namespace
} // namespace classlib
