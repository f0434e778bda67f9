// The end of the desktop session and SIGTERM while the catalogue runs: the
// main form's close query stores the current book, the close handler does
// not run (the lookup tables keep their unused values), and the program ends
// without waiting for anyone to answer a box.
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/aboutflx.h"
#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"
#include "catalogue/startup.h"

#include "classlib/field.h"
#include "classlib/services.h"
#include "classlib/table.h"

#include "engine/include/folixdb.h"

#include <QTest>

#include <csignal>
#include <map>

using folix::BookField;
using folix::test::CatalogueFixture;
using folix::test::field;
using folix::test::TempCatalogue;
using folix::test::typeInto;

namespace {

const char* const kLookupTables[] = {"AUTOR.DB", "REGAL.DB", "VERLAG.DB", "GEBIET.DB"};

std::map<QString, int> lookupCounts() {
    std::map<QString, int> counts;
    for (const char* file : kLookupTables)
        counts[QLatin1String(file)] = folix::test::recordCount(file);
    return counts;
}

// Three books; each lookup table holds two values that no book uses, which
// the close handler would remove.
TempCatalogue::Options catalogueWithUnusedValues() {
    TempCatalogue::Options options;
    options.books = 3;
    options.unusedPerLookup = 2;
    return options;
}

// The stored title of the book with `index`.
QString storedTitle(const CatalogueFixture& fx, const QString& index) {
    for (const auto& book : fx.storedBooks())
        if (field(book, BookField::Buchindex) == index)
            return field(book, BookField::Titel);
    return QStringLiteral("(no book %1)").arg(index);
}

// How the end arrives.
enum class End {
    Signal,          // SIGTERM
    SessionNoAnswer, // the session manager allows no interaction
    SessionAnswer,   // the session manager lets the program ask the user
};

const QString kNewTitle = QStringLiteral("Neuer Titel");

} // namespace

Q_DECLARE_METATYPE(End)

class SessionEndTest : public QObject {
    Q_OBJECT
private slots:
    void endStoresBookWithoutPurge_data();
    void endStoresBookWithoutPurge();
    void termSignalWhileModalFormIsOpen();
};

void SessionEndTest::endStoresBookWithoutPurge_data() {
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("clearAuthor");
    QTest::newRow("SIGTERM") << End::Signal << false;
    QTest::newRow("SIGTERM, author empty") << End::Signal << true;
    QTest::newRow("session end") << End::SessionAnswer << false;
    QTest::newRow("session end, author empty, nobody to ask") << End::SessionNoAnswer << true;
    QTest::newRow("session end, author empty, user asked") << End::SessionAnswer << true;
}

// The title is changed and stays in its edit (the store takes it from
// there); an empty author makes the store fail.
void SessionEndTest::endStoresBookWithoutPurge() {
    QFETCH(End, end);
    QFETCH(bool, clearAuthor);
    CatalogueFixture fx(catalogueWithUnusedValues());
    const std::map<QString, int> lookups = lookupCounts();

    QString index;
    QString oldTitle;
    int asked = 0;
    bool active = false;
    bool stayedOpen = false;
    QStringList boxes;
    folix::test::whenShown([] { return Dudoze; },
                           [&] {
                               active = QTest::qWaitForWindowActive(Dudoze);
                               index = Dudoze->BuchBuchindex->text();
                               oldTitle =
                                   Dudoze->Buch->fieldByName(QStringLiteral("Titel"))->text();
                               typeInto(Dudoze->ui.Titel, kNewTitle);
                               if (clearAuthor)
                                   typeInto(Dudoze->ui.AutorCombo, QString());
                               if (end == End::Signal) {
                                   std::raise(SIGTERM);
                                   return;
                               }
                               const bool answer = end == End::SessionAnswer;
                               stayedOpen = !fx.application().endSession([&] {
                                   ++asked;
                                   return answer;
                               });
                               stayedOpen = stayedOpen && Dudoze->isVisible();
                               boxes = folix::test::shownBoxes(fx.messages());
                               if (stayedOpen)
                                   fx.application().endSession(); // and now without anyone to ask
                           });
    QCOMPARE(folix::runCatalogue(fx.application()), 0);

    QVERIFY(active);
    QVERIFY(oldTitle != kNewTitle);
    QCOMPARE(storedTitle(fx, index), clearAuthor ? oldTitle : kNewTitle);
    QCOMPARE(lookupCounts(), lookups);
    QCOMPARE(classlib::screenCursor(), classlib::ScreenCursor::Default);
    // The user is asked only about a failed store, and only when the session
    // manager lets the program ask.
    const bool mayAsk = end != End::Signal && clearAuthor;
    QCOMPARE(asked, mayAsk ? 1 : 0);
    const bool shown = mayAsk && end == End::SessionAnswer;
    QCOMPARE(stayedOpen, shown);
    QCOMPARE(boxes, shown ? QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")}
                          : QStringList());
    QCOMPARE(folix::test::shownBoxes(fx.messages()), boxes);
}

// The About box is open, so a modal loop runs: SIGTERM ends it and the
// program all the same.
void SessionEndTest::termSignalWhileModalFormIsOpen() {
    CatalogueFixture fx(catalogueWithUnusedValues());
    const std::map<QString, int> lookups = lookupCounts();
    QString index;
    bool aboutShown = false;
    folix::test::whenShown([] { return AboutBox; },
                           [&] {
                               aboutShown = true;
                               std::raise(SIGTERM);
                           });
    folix::test::whenShown([] { return Dudoze; },
                           [&] {
                               index = Dudoze->BuchBuchindex->text();
                               typeInto(Dudoze->ui.Titel, kNewTitle);
                               Dudoze->ui.Info1->trigger();
                           });
    QCOMPARE(folix::runCatalogue(fx.application()), 0);
    QVERIFY(aboutShown);
    QCOMPARE(storedTitle(fx, index), kNewTitle);
    QCOMPARE(lookupCounts(), lookups);
    QVERIFY(fx.messages().shown().empty());
}

QTEST_MAIN(SessionEndTest)
#include "session_end_test.moc"
