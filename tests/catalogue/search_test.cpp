// The search through the real forms over a temporary catalogue: the criteria
// dialog with its exit checks and close query, the query run by the result
// form, the empty result, the jump back to the chosen book, and input that
// must be compared as plain text.
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/catalogue/print_fixture.h"

#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"
#include "catalogue/searchquery.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"
#include "catalogue/ueber.h"
#include "catalogue/was.h"

#include "classlib/conversions.h"
#include "classlib/dataset.h"
#include "classlib/dbcontrols.h"
#include "classlib/dbgrid.h"
#include "classlib/field.h"
#include "classlib/printing.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include "engine/include/folixdb.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

using classlib::DataSetState;
using folix::BookField;
using folix::test::Book;
using folix::test::book;
using folix::test::CatalogueFixture;
using folix::test::Live;
using folix::test::shownBoxes;
using folix::test::storeBooks;
using folix::test::typeInto;
using folix::test::whenShown;

namespace {

// The widget that has the keyboard focus inside `form`, else the form.
QWidget* keyTarget(QWidget* form) {
    // The focus widget is null while no widget of the application has the focus, and it may belong
    // to another window. A key needs a target in this form in both cases.
    QWidget* w = QApplication::focusWidget();
    return w && w->window() == form ? w : form;
}

void pressKey(QWidget* form, Qt::Key key) {
    // The target is looked up anew at each press, so a series of Tabs follows the focus from field
    // to field.
    QTest::keyClick(keyTarget(form), key);
}

// The name of the control that holds the focus (a combo for its edit part).
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return {};
    // In an editable combo the inner line edit has the focus, and the name that the tests know
    // belongs to its parent. A widget without a parent is no problem: qobject_cast gives null for
    // null.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()))
        return combo->objectName();
    return w->objectName();
}

// What the result form showed.
struct Result {
    // Stays false when the result form never appears, for example after a search without criteria;
    // the other members are then empty too.
    bool shown = false;
    QStringList rows; // "Autor|Titel"
    bool printEnabled = false;
    QString focus;
    QStringList boxes; // boxes shown up to the end of its activation
};

QStringList gridRows(const TSuchErg& form) {
    QStringList rows;
    // Columns 0 and 1 are author and title, giving rows such as "Böll|Billard um halb zehn". Two
    // books that agree in both give equal rows.
    for (int r = 0; r < form.ui.SuchErgTab->rowCount(); ++r)
        rows << form.ui.SuchErgTab->cellText(r, 0) + u'|' + form.ui.SuchErgTab->cellText(r, 1);
    return rows;
}

// The search as the user runs it: "&Suchen" chosen, `fill` types the
// criteria into the dialog, Enter; while the result form is shown, `inResult`
// acts on it, then `closeResult` closes it (Enter by default).
Result runSearch(CatalogueFixture& fx, const std::function<void(TSuchenDlg&)>& fill,
                 const std::function<void(TSuchErg&)>& inResult = {},
                 const std::function<void(TSuchErg&)>& closeResult = {}) {
    Result result;
    // Shared with the watchers and switched off before returning. A watcher whose form never
    // appeared would otherwise keep references to the locals of a finished call.
    const Live live = std::make_shared<bool>(true);
    // The watchers are set up before the menu item is triggered, because the dialogs run modally
    // inside that call and nothing here could act on them afterwards.
    whenShown([] { return SuchenDlg; },
              [&, live] {
                  fill(*SuchenDlg);
                  // Waits for a form that may not come: with no criterion given the dialog closes
                  // and no result follows.
                  whenShown([] { return SuchErg; },
                            [&] {
                                // The state is copied before inResult acts, so the tests see the
                                // form as it was after activation and not after their own clicks.
                                result.shown = true;
                                result.rows = gridRows(*SuchErg);
                                result.printEnabled = SuchErg->ui.DruckButton->isEnabled();
                                result.focus = focusName();
                                // All messages since the fixture began or its list was last
                                // cleared, not just those of this search.
                                result.boxes = shownBoxes(fx.messages());
                                // An omitted callback is an empty std::function; calling one would
                                // throw, hence the test here and for closeResult.
                                if (inResult)
                                    inResult(*SuchErg);
                                if (closeResult)
                                    closeResult(*SuchErg);
                                else
                                    pressKey(SuchErg, Qt::Key_Return);
                            },
                            live);
                  pressKey(SuchenDlg, Qt::Key_Return);
              },
              live);
    // Returns when the whole run is over, including the jump of the main form, so the result can
    // be handed back at once.
    Dudoze->ui.Suchen1->trigger();
    *live = false;
    return result;
}

// Types into a criterion field of the dialog as the user does.
void type(QWidget* field, const QString& text) {
    typeInto(field, text);
}

// Runs `act` on the shown dialog, then closes it with Escape after emptying
// the range fields; returns the dialog's modal result.
int withDialog(const std::function<void(TSuchenDlg&)>& act) {
    // Shows the dialog directly and not through the main form's menu, so no query and no result
    // form follow, whatever was typed.
    const Live live = std::make_shared<bool>(true);
    whenShown([] { return SuchenDlg; },
              [act] {
                  act(*SuchenDlg);
                  // act may have closed the dialog itself, for example with OK. Its modal result
                  // then stands and no further key is sent.
                  if (!SuchenDlg->isVisible())
                      return;
                  // Escape passes through the close query too, and a half or reversed range would
                  // keep the dialog open, so showModal would not return. Empty range fields let it
                  // close.
                  for (QLineEdit* e : {SuchenDlg->ui.VonDEdit, SuchenDlg->ui.BisDEdit,
                                       SuchenDlg->ui.VonPEdit, SuchenDlg->ui.BisPEdit})
                      e->clear();
                  pressKey(SuchenDlg, Qt::Key_Escape);
              },
              live);
    // mrCancel after the closing Escape; mrOk when act confirmed the dialog.
    const int result = SuchenDlg->showModal();
    *live = false;
    return result;
}

QString bookText(const TDudoze& form) {
    // Read from the dataset and not from the edit fields, so it tells which record the main form
    // stands on. The index comes last and tells apart books with the same author and title.
    return form.Buch->fieldByName(QStringLiteral("Autor"))->text() + u'|' +
           form.Buch->fieldByName(QStringLiteral("Titel"))->text() + u'|' +
           form.Buch->fieldByName(QStringLiteral("Buchindex"))->text();
}

// The expected messages have the form "caption|text"; the blank after the bar belongs to the text.
const QString kNumberMessage = QStringLiteral(
    "Information| Bitte geben Sie einen numerischen Wert (z.B. 123) in dieses Feld ein.");
const QString kYearMessage =
    QStringLiteral("Information| Bitte geben Sie einen numerischen Wert für das Erscheinungsjahr "
                   "(z.B. 1995) in dieses Feld ein.");
const QString kDateMessage = QStringLiteral("Information| Bitte geben Sie ein gültiges Datum "
                                            "(z.B. 1.1.95 oder 18.04.1971) in dieses Feld ein.");
const QString kPriceMessage = QStringLiteral(
    "Information| Bitte geben Sie einen ganzzahligen Wert (z.B. 10 oder 199) in dieses Feld ein.");
const QString kNothingFound =
    QStringLiteral("Information| Es konnte kein Buch mit Ihren Angaben gefunden werden.");

// The close query's messages by number.
QString closeMessage(int n) {
    // %1 is the field that was filled and %2 the one left empty.
    const QString oneSided = QStringLiteral(
        "Information| Wenn Sie einen Wert in das Feld \"%1\" eingegeben haben, dann muß auch das "
        "Feld \"%2\" einen Wert haben!");
    // %1 is the upper end and %2 the lower: number 5 says that "Kaufdatum bis :" must not be less
    // than "Kaufdatum von :".
    const QString reversed = QStringLiteral("Information| Der Wert des Feldes \"%1\" kann nicht "
                                            "kleiner sein als der Wert des Feldes \"%2\" !");
    const QString vd = QStringLiteral("Kaufdatum von :"), bd = QStringLiteral("Kaufdatum bis :");
    const QString vp = QStringLiteral("Kaufpreis von :"), bp = QStringLiteral("Kaufpreis bis :");
    // 1 and 2 are one-sided dates, 3 and 4 one-sided prices, 5 reversed dates. The default stands
    // for 6, reversed prices, so a wrong number in a data row would show up as that text.
    switch (n) {
    case 1:
        return oneSided.arg(vd, bd);
    case 2:
        return oneSided.arg(bd, vd);
    case 3:
        return oneSided.arg(vp, bp);
    case 4:
        return oneSided.arg(bp, vp);
    case 5:
        return reversed.arg(bd, vd);
    default:
        return reversed.arg(bp, vp);
    }
}

QLineEdit* edit(TSuchenDlg& d, const QString& name) {
    // The data rows carry object names as text. The result is null for a name that no line edit
    // has, so a renamed control must be renamed in the rows too.
    return d.findChild<QLineEdit*>(name);
}

} // namespace

// The tests work on the global forms Dudoze, SuchenDlg and SuchErg and on the global
// folix::Search. init and cleanup run around each test and around each of its data rows.
class SearchTest : public QObject {
    Q_OBJECT
private slots:
    // Cancels the print dialogs, so a click on the printer setup comes back without a user.
    void init() { classlib::setPrintDialogAnswer(0); }
    void cleanup() { classlib::setPrintDialogAnswer(-1); }

    // The dialog.
    void dialogLayoutAndTabOrder();
    void activationEmptiesFieldsAndRefreshesLists();
    void exitChecks_data();
    void exitChecks();
    void closeQueryChecks_data();
    void closeQueryChecks();
    void rangeThatDoesNotConvertKeepsDialogOpen();
    void consistentCancelCloses();
    void missingLookupTableFailsCreation();

    // The search.
    void twoCriteriaFindAndJump();
    void emptyResultThenFound();
    void bookWithoutTitleIsJumpedTo();
    void sameAuthorAndTitleJumpToFirstInIndexOrder();
    void emptyDialogAndCancelRunNothing();
    void everythingGivenFindsTheOneBook();
    void numbersAndRangesCompareByValue();
    void numberThatDoesNotConvertReportedOnce();
    void pendingBookStoredBeforeTheJump();
    void printButtonsPrintTheResultAndSetUpThePrinter();
    void badInputComparedAsText_data();
    void badInputComparedAsText();
};

void SearchTest::dialogLayoutAndTabOrder() {
    CatalogueFixture fx;
    fx.start();
    TSuchenDlg& d = *SuchenDlg;
    QCOMPARE(d.caption(), QStringLiteral("Suchen nach"));
    // The size, the positions and the labels are fixed expectations; a change to the form's design
    // has to be made here as well.
    QCOMPARE(d.size(), QSize(543, 357));
    QCOMPARE(d.ui.AbbruchBt->text(), QStringLiteral("Abbruch"));
    QCOMPARE(d.ui.JahrLookup->maxLength(), 4);
    QVERIFY(d.ui.OKBt->isDefault());
    QCOMPARE(d.ui.Label7->text(), QStringLiteral("ISBN Nummer :"));
    QCOMPARE(d.ui.Label7->geometry().topLeft(), QPoint(272, 136));
    QStringList order;
    QString focusAtStart;
    withDialog([&](TSuchenDlg& dlg) {
        focusAtStart = focusName();
        // Tabbing starts from a known control, after the initial focus has been noted.
        dlg.ui.OKBt->setFocus();
        // The name is recorded before each Tab, so fifteen rounds list fifteen controls, OKBt
        // first and BisPEdit last. Passing through the empty fields must raise no message, which
        // is checked below.
        for (int i = 0; i < 15; ++i) {
            order << focusName();
            pressKey(&dlg, Qt::Key_Tab);
        }
        // Goes to whatever the fifteenth Tab reached. The year field is checked below to have
        // received none of it.
        QTest::keyClicks(keyTarget(&dlg), QStringLiteral("19951"));
    });
    QCOMPARE(focusAtStart, QStringLiteral("AutorLookup"));
    QCOMPARE(order, (QStringList{"OKBt", "AbbruchBt", "AutorLookup", "SachgebietLookup",
                                 "VerlagLookup", "StandortLookup", "BuchnummerLookup", "ISBNLookup",
                                 "BuchindexLookup", "JahrLookup", "VonDEdit", "VonPEdit",
                                 "BisDEdit", "TitelLookup", "BisPEdit"}));
    QVERIFY(fx.messages().shown().empty());
    // The year takes four characters.
    QCOMPARE(d.ui.JahrLookup->text(), QString());
    withDialog([](TSuchenDlg& dlg) {
        type(dlg.ui.JahrLookup, QStringLiteral("19951"));
        QCOMPARE(dlg.ui.JahrLookup->text(), QStringLiteral("1995"));
    });
}

void SearchTest::activationEmptiesFieldsAndRefreshesLists() {
    CatalogueFixture fx;
    TDudoze& form = fx.start();
    TSuchenDlg& d = *SuchenDlg;
    QStringList texts;
    withDialog([&](TSuchenDlg& dlg) {
        // findChildren also returns the inner line edits of the combos, so the four lists are
        // filled along with the plain fields.
        for (QWidget* w : dlg.findChildren<QLineEdit*>())
            static_cast<QLineEdit*>(w)->setText(QStringLiteral("1"));
    });
    // A value that the main form adds shows in the dialog's list the next
    // time, and every field is empty again.
    typeInto(form.ui.AutorCombo, QStringLiteral("Neuer Autor"));
    // Called directly in place of moving the focus out of the combo. It enters the new author in
    // the lookup table that the dialog reads.
    form.AutorComboExit();
    QStringList listed;
    withDialog([&](TSuchenDlg& dlg) {
        // Read while the dialog is open, after its activation. Closing it the first time emptied
        // just the four range fields, so the other nine can be empty only because the activation
        // cleared them.
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
            texts << e->text();
        for (int i = 0; i < dlg.ui.AutorLookup->count(); ++i)
            listed << dlg.ui.AutorLookup->itemText(i);
    });
    // Four combos and nine plain fields make 13 line edits.
    QCOMPARE(texts, QStringList(13, QString()));
    // Exactly one entry, since the catalogue was started without books and authors. A list that
    // was not refreshed would be empty.
    QCOMPARE(listed, QStringList{QStringLiteral("Neuer Autor")});
    QCOMPARE(d.SuchAutor->field(0)->text(), QStringLiteral("Neuer Autor"));
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::exitChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // "" when the check passes
    // Whole numbers may have leading blanks, a sign, leading zeros or hexadecimal form: "$2A" is
    // 42 and "$7CB" is 1995. A trailing blank fails, and so do blanks alone, although an empty
    // field passes. 2147483648 is one more than a signed 32-bit integer holds. Dates may omit the
    // year, but the day must exist, so 31.02.1990 fails. Prices must be whole here.
    const struct {
        const char* field;
        QString message;
        QStringList pass, fail;
    } rows[] = {
        {"BuchindexLookup",
         kNumberMessage,
         {"", "42", "   42", "+42", "-42", "$2A", "0012"},
         {"42 ", "4 2", "2147483648", "   ", "12.5", "' or '1'='1", ":titel"}},
        {"JahrLookup", kYearMessage, {"1995", "$7CB", "-1"}, {"19a5", " ", "%"}},
        {"VonDEdit", kDateMessage, {"1.1.95", "18.04.1971", "18.4"}, {"31.02.1990", "x", "1/1/95"}},
        {"BisDEdit", kDateMessage, {"1.1.95"}, {"1.13.95"}},
        {"VonPEdit", kPriceMessage, {"10", "199", "-5"}, {"12.50", "12,50", "zehn"}},
        {"BisPEdit", kPriceMessage, {"0"}, {"1e3"}},
    };
    // One row per text, so a failure names the field and the text. The text is an argument of the
    // format and not part of it, so the "%" among the values does no harm.
    for (const auto& r : rows) {
        for (const QString& t : r.pass)
            QTest::addRow("%s passes '%s'", r.field, qPrintable(t)) << r.field << t << QString();
        for (const QString& t : r.fail)
            QTest::addRow("%s refuses '%s'", r.field, qPrintable(t)) << r.field << t << r.message;
    }
}

void SearchTest::exitChecks() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CatalogueFixture fx;
    fx.start();
    QString focusAfter, textAfter;
    withDialog([&](TSuchenDlg& d) {
        QLineEdit* e = edit(d, field);
        type(e, text);
        // Moving the focus on is what triggers the exit check. A refused text brings the focus
        // back to its own field.
        d.ui.TitelLookup->setFocus(Qt::TabFocusReason);
        // Noted inside the callback, because withDialog empties the range fields and closes the
        // dialog right after it.
        focusAfter = focusName();
        textAfter = e->text();
    });
    if (message.isEmpty()) {
        QVERIFY(fx.messages().shown().empty());
        QCOMPARE(focusAfter, QStringLiteral("TitelLookup"));
    } else {
        QCOMPARE(shownBoxes(fx.messages()), QStringList{message});
        // One beep comes before the message.
        QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
        QCOMPARE(focusAfter, field);
    }
    // The check corrects nothing: refused text stays as typed, and accepted text such as "   42"
    // is not trimmed.
    QCOMPARE(textAfter, text);
}

void SearchTest::closeQueryChecks_data() {
    QTest::addColumn<QStringList>("ranges"); // von date, bis date, von price, bis price
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("focus");
    // All checks run, in the order of their numbers, and the focus ends where the last message
    // puts it. An empty upper date counts as smaller than a given lower one, so "date from only"
    // gives 1 and then 5. An empty price counts as 0: 5 without an upper end gives 3 and 6, as 0 <
    // 5, while -5 gives just 3. A typed 0 counts as empty too, so 0 to 50 gives 4.
    const struct {
        const char* name;
        QStringList ranges;
        QList<int> messages;
        const char* focus;
    } rows[] = {
        {"date from only", {"1.1.95", "", "", ""}, {1, 5}, "BisDEdit"},
        {"date to only", {"", "1.1.95", "", ""}, {2}, "VonDEdit"},
        {"price from only", {"", "", "5", ""}, {3, 6}, "BisPEdit"},
        {"negative price from only", {"", "", "-5", ""}, {3}, "BisPEdit"},
        {"negative price to only", {"", "", "", "-3"}, {4, 6}, "BisPEdit"},
        {"price from 0", {"", "", "0", "50"}, {4}, "VonPEdit"},
        {"dates reversed", {"2.1.95", "1.1.95", "", ""}, {5}, "BisDEdit"},
        {"prices reversed", {"", "", "20", "10"}, {6}, "BisPEdit"},
        {"both ranges half", {"1.1.95", "", "", "7"}, {1, 4, 5}, "BisDEdit"},
        {"all fail", {"", "1.1.95", "5", ""}, {2, 3, 6}, "BisPEdit"},
    };
    // Cancelling does not bypass the checks, so the ten faulty ranges must give the same messages
    // in all five ways of closing, 50 rows in all.
    for (const char* how : {"OK", "Enter", "Abbruch", "Escape", "close box"})
        for (const auto& r : rows)
            QTest::addRow("%s, %s", r.name, how) << r.ranges << how << r.messages << r.focus;
    for (const char* how : {"OK", "Escape"}) {
        // Equal ends are no reversed range.
        QTest::addRow("equal dates, %s", how)
            << QStringList{"1.1.95", "1.1.95", "", ""} << how << QList<int>{} << "";
        // A 0 on one side counts as missing, but with 0 on both sides neither has a value, so
        // nothing is one-sided.
        QTest::addRow("both prices 0, %s", how)
            << QStringList{"", "", "0", "0"} << how << QList<int>{} << "";
    }
}

void SearchTest::closeQueryChecks() {
    QFETCH(QStringList, ranges);
    QFETCH(QString, how);
    QFETCH(QList<int>, messages);
    QFETCH(QString, focus);
    CatalogueFixture fx;
    fx.start();
    bool stayedOpen = false;
    QString focusAfter;
    QStringList textsAfter;
    const int result = withDialog([&](TSuchenDlg& d) {
        // In the order of the ranges column.
        QLineEdit* fields[] = {d.ui.VonDEdit, d.ui.BisDEdit, d.ui.VonPEdit, d.ui.BisPEdit};
        // setText on fields that do not have the focus, followed by a move to the title, keeps the
        // exit checks out. The messages counted below then come from the close query alone.
        for (int i = 0; i < 4; ++i)
            fields[i]->setText(ranges[i]);
        d.ui.TitelLookup->setFocus();
        if (how == u"OK")
            QTest::mouseClick(d.ui.OKBt, Qt::LeftButton);
        else if (how == u"Abbruch")
            QTest::mouseClick(d.ui.AbbruchBt, Qt::LeftButton);
        else if (how == u"Enter")
            pressKey(&d, Qt::Key_Return);
        else if (how == u"Escape")
            pressKey(&d, Qt::Key_Escape);
        else
            d.close();
        // Lets pending events run, so a close that is still on its way would be seen by the next
        // line.
        QTest::qWait(20);
        stayedOpen = d.isVisible();
        focusAfter = focusName();
        for (QLineEdit* f : fields)
            textsAfter << f->text();
        // A refused close has to take back the modal result, or the dialog would count as answered
        // while still open. If this check fails it leaves just the callback, and withDialog still
        // closes the dialog.
        if (stayedOpen)
            QCOMPARE(d.modalResult(), int(classlib::mrNone));
    });
    QStringList expected;
    for (int n : messages)
        expected << closeMessage(n);
    QCOMPARE(shownBoxes(fx.messages()), expected);
    // The beeps add up over the test: 1 before the first message, 2 before the second, so one for
    // each.
    for (size_t i = 0; i < fx.messages().shown().size(); ++i)
        QCOMPARE(fx.messages().shown()[i].beepsBefore, int(i) + 1);
    if (messages.isEmpty()) {
        QVERIFY(!stayedOpen);
        // Enter acts like OK, as OK is the default button; of the ways listed, the others give
        // mrCancel.
        const bool ok = how == u"OK" || how == u"Enter";
        QCOMPARE(result, ok ? int(classlib::mrOk) : int(classlib::mrCancel));
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(focusAfter, focus);
        QCOMPARE(textsAfter, ranges);
        QCOMPARE(result, int(classlib::mrCancel)); // closed afterwards with Escape
    }
}

// Enter is pressed in the date field itself, so the focus does not leave it and the exit check
// does not run. The text reaches the close query, whose conversion fails; that must count as a
// refused close and not as an empty date.
void SearchTest::rangeThatDoesNotConvertKeepsDialogOpen() {
    CatalogueFixture fx;
    fx.start();
    bool open = false;
    const int result = withDialog([&](TSuchenDlg& d) {
        type(d.ui.VonDEdit, QStringLiteral("1.1.95x"));
        pressKey(&d, Qt::Key_Return);
        QTest::qWait(20);
        open = d.isVisible();
    });
    QVERIFY(open);
    // Just the conversion's own message, under the caption "Folix"; no range message is added for
    // the value that could not be read.
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|'1.1.95x' ist kein gültiges Datum.")});
    QCOMPARE(result, int(classlib::mrCancel));
}

// The criteria are valid and the price range 1 to 2 is in order, so the close query has no
// objection. Cancelling must still run no search and leave the main form on its book.
void SearchTest::consistentCancelCloses() {
    CatalogueFixture fx;
    storeBooks({Book{}});
    TDudoze& form = fx.start();
    const QString before = bookText(form);
    whenShown([] { return SuchenDlg; },
              [] {
                  type(SuchenDlg->ui.TitelLookup, QStringLiteral("Titel"));
                  type(SuchenDlg->ui.VonPEdit, QStringLiteral("1"));
                  type(SuchenDlg->ui.BisPEdit, QStringLiteral("2"));
                  QTest::mouseClick(SuchenDlg->ui.AbbruchBt, Qt::LeftButton);
              });
    bool resultShown = false;
    const Live live = std::make_shared<bool>(true);
    // Set if a result form appears after all. live is switched off below because the callback
    // refers to a local.
    whenShown([] { return SuchErg; }, [&] { resultShown = true; }, live);
    form.ui.Suchen1->trigger();
    QVERIFY(!SuchenDlg->isVisible());
    // Gives a result form that came late the time to show itself before the check.
    QTest::qWait(50);
    *live = false;
    QVERIFY(!resultShown);
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(bookText(form), before);
}

void SearchTest::missingLookupTableFailsCreation() {
    CatalogueFixture fx;
    // The form has not been created yet, so the missing table is met while the dialog opens its
    // lookup tables.
    std::remove(fx.catalogue().table("REGAL.DB").c_str());
    // Cleared first, so the last check cannot be answered by a pointer left from an earlier test.
    // After the failure the global must not point to a half-built form.
    SuchenDlg = nullptr;
    QVERIFY_THROWS_EXCEPTION(std::exception, fx.application().createForm(SuchenDlg));
    QCOMPARE(SuchenDlg, nullptr);
}

void SearchTest::twoCriteriaFindAndJump() {
    CatalogueFixture fx;
    Book b1 = book(1, "Böll", "Ansichten eines Clowns");
    Book b2 = book(2, "Böll", "Billard um halb zehn");
    Book b3 = book(3, "Grass", "Die Blechtrommel");
    Book b4 = book(4, "Böll", "Gruppenbild mit Dame");
    // b3 shares the publisher and b4 the author, but only b1 and b2 meet both criteria. Joining
    // the criteria with "or" would return four rows.
    b1.publisher = b2.publisher = b3.publisher = QStringLiteral("Kiwi");
    storeBooks({b1, b2, b3, b4});
    TDudoze& form = fx.start();
    QCOMPARE(bookText(form), QStringLiteral("Böll|Ansichten eines Clowns|1"));

    // Alt+B opens "&Bearbeiten", S chooses "&Suchen"; the second row is
    // chosen in the grid before Enter.
    Result result;
    // The steps of runSearch, but started from the keyboard through the menu bar, which runSearch
    // skips by triggering the item directly.
    const Live live = std::make_shared<bool>(true);
    whenShown([] { return SuchenDlg; },
              [&, live] {
                  type(SuchenDlg->ui.AutorLookup, QStringLiteral("Böll"));
                  type(SuchenDlg->ui.VerlagLookup, QStringLiteral("Kiwi"));
                  pressKey(SuchenDlg, Qt::Key_Return);
                  whenShown([] { return SuchErg; },
                            [&] {
                                result.shown = true;
                                result.rows = gridRows(*SuchErg);
                                result.focus = focusName();
                                result.printEnabled = SuchErg->ui.DruckButton->isEnabled();
                                // Sent to the grid by name; it moves from the first row to the
                                // second, which Enter then takes as the chosen book.
                                QTest::keyClick(SuchErg->ui.SuchErgTab, Qt::Key_Down);
                                pressKey(SuchErg, Qt::Key_Return);
                            },
                            live);
              },
              live);
    QTest::keyClick(form.mainMenuBar(), Qt::Key_B, Qt::AltModifier);
    // Opening the menu needs the event loop, so this polls until it is visible; S pressed too
    // early would miss it.
    QTRY_VERIFY(form.ui.Bearbeiten1->isVisible());
    QTest::keyClick(form.ui.Bearbeiten1, Qt::Key_S);
    QTRY_VERIFY(!form.ui.Bearbeiten1->isVisible());
    *live = false;

    QVERIFY(result.shown);
    QCOMPARE(result.rows,
             (QStringList{"Böll|Ansichten eines Clowns", "Böll|Billard um halb zehn"}));
    QVERIFY(result.printEnabled);
    QCOMPARE(result.focus, QStringLiteral("SuchErgTab"));
    QCOMPARE(SuchErg->caption(), QStringLiteral("Ergebnis Ihrer Suche"));
    QCOMPARE(SuchErg->size(), QSize(721, 253));
    // The text holds parameters and not the typed values, and just the criteria that were filled.
    // The order by author and title fixes the rows expected above.
    QCOMPARE(folix::Search.ResultSql,
             QStringLiteral("select * from libri where autor = :autor and verlag = :verlag order "
                            "by autor,titel asc"));
    QCOMPARE(bookText(form), QStringLiteral("Böll|Billard um halb zehn|2"));
    // The jump leaves the form in Browse, whereas a start or a move with the navigator ends in
    // Edit.
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    QCOMPARE(form.ui.Titel->text(), QStringLiteral("Billard um halb zehn"));
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::emptyResultThenFound() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Berg", "Gipfel")});
    TDudoze& form = fx.start();
    // Away from the first book, so an unwanted jump to the start of the table would be noticed.
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    const QString before = bookText(form);

    const Result empty = runSearch(
        fx, [](TSuchenDlg& d) { type(d.ui.AutorLookup, QStringLiteral("Niemand")); },
        [](TSuchErg& r) {
            // The printer setup does not bring the message back.
            QTest::mouseClick(r.ui.Button1, Qt::LeftButton);
        },
        // The click left the focus on "Drucker einrichten", where Enter
        // would press that button again: OK closes.
        [](TSuchErg& r) { QTest::mouseClick(r.ui.BitBtn1, Qt::LeftButton); });
    // The result form is shown even without a hit. It reports this once, and with no row to choose
    // it disables printing and puts the focus on OK.
    QVERIFY(empty.shown);
    QCOMPARE(empty.rows, QStringList());
    QCOMPARE(empty.boxes, QStringList{kNothingFound});
    QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
    QVERIFY(!empty.printEnabled);
    QCOMPARE(empty.focus, QStringLiteral("BitBtn1"));
    // Still one message after the printer setup, which takes the focus away from the form's own
    // controls and back.
    QCOMPARE(shownBoxes(fx.messages()), QStringList{kNothingFound});
    // With no row there is no choice to hand back, and the main form must read an empty author and
    // title as "do not move".
    QCOMPARE(folix::Search.ChosenAutor, QString());
    QCOMPARE(folix::Search.ChosenTitel, QString());
    QCOMPARE(bookText(form), before);

    // A second run on the same forms: the criterion "Niemand" must be gone, or "Flug" would not be
    // found.
    const Result found =
        runSearch(fx, [](TSuchenDlg& d) { type(d.ui.TitelLookup, QStringLiteral("Flug")); });
    QCOMPARE(found.rows, QStringList{QStringLiteral("Adler|Flug")});
    QVERIFY(found.printEnabled);
    QCOMPARE(fx.messages().shown().size(), size_t(1));
    QCOMPARE(bookText(form), QStringLiteral("Adler|Flug|1"));
}

// An empty title is a valid part of the choice. "Berg|" sorts before "Berg|Gipfel", so Enter takes
// book 2, and the jump must look for the author with an empty title and not stop at the gap or
// take book 3.
void SearchTest::bookWithoutTitleIsJumpedTo() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Berg", ""), book(3, "Berg", "Gipfel")});
    TDudoze& form = fx.start();
    const Result r = runSearch(fx, [](TSuchenDlg& d) { type(d.ui.AutorLookup, "Berg"); });
    QCOMPARE(r.rows, (QStringList{"Berg|", "Berg|Gipfel"}));
    QCOMPARE(bookText(form), QStringLiteral("Berg||2"));
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::sameAuthorAndTitleJumpToFirstInIndexOrder() {
    CatalogueFixture fx;
    storeBooks({book(5, "Adler", "Flug"), book(7, "Berg", "Gipfel"), book(3, "Berg", "Gipfel"),
                book(9, "Zorn", "Ende")});
    TDudoze& form = fx.start();
    // Which of the books 7 and 3 comes first is read from the table, so the test does not assume
    // how equal keys are ordered.
    QString firstInIndex;
    for (const auto& b : fx.storedBooks())
        if (folix::test::field(b, BookField::Autor) == u"Berg") {
            firstInIndex = folix::test::field(b, BookField::Buchindex);
            break;
        }
    // The second of the two rows is current; the close box closes the form.
    const Result r = runSearch(
        fx, [](TSuchenDlg& d) { type(d.ui.TitelLookup, "Gipfel"); },
        [](TSuchErg& e) { QTest::keyClick(e.ui.SuchErgTab, Qt::Key_Down); },
        [](TSuchErg& e) { e.close(); });
    QCOMPARE(r.rows, (QStringList{"Berg|Gipfel", "Berg|Gipfel"}));
    QVERIFY(!SuchErg->isVisible());
    // The choice consists of author and title alone. The second row was current, but the jump
    // finds the first match in index order. Closing with the close box hands the choice back just
    // as Enter does.
    QCOMPARE(folix::Search.ChosenAutor, QStringLiteral("Berg"));
    QCOMPARE(folix::Search.ChosenTitel, QStringLiteral("Gipfel"));
    QCOMPARE(bookText(form), QStringLiteral("Berg|Gipfel|") + firstInIndex);
}

void SearchTest::emptyDialogAndCancelRunNothing() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Berg", "Gipfel")});
    TDudoze& form = fx.start();
    // The last book, so a move to another one would show.
    folix::test::clickNavigator(form, classlib::NavigateButton::Last);
    const QString before = bookText(form);
    folix::Search.ResultSql = QStringLiteral("unchanged");
    const Result r = runSearch(fx, [](TSuchenDlg&) {});
    QVERIFY(!r.shown);
    // Tells the main form that no criterion was given; it then skips the query and stays in Edit
    // on its book.
    QVERIFY(!folix::Search.CriterionAdded);
    QCOMPARE(bookText(form), before);
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::everythingGivenFindsTheOneBook() {
    CatalogueFixture fx;
    Book full = book(12, "Böll", "Ansichten eines Clowns");
    full.number = QStringLiteral("B-7");
    full.isbn = QStringLiteral("3-462-01234-5");
    full.published = 1963;
    full.bought = QDate(1971, 4, 18);
    full.price = 12.5;
    full.subject = QStringLiteral("Roman");
    full.location = QStringLiteral("Regal 2");
    full.publisher = QStringLiteral("Kiwi");
    // A copy that differs just in index and year, so these two criteria have to keep it out of the
    // result.
    Book other = full;
    other.index = 13;
    other.published = 1964;
    storeBooks({full, other, book(1, "Adler", "Flug")});
    TDudoze& form = fx.start();
    const Result r = runSearch(fx, [](TSuchenDlg& d) {
        type(d.ui.AutorLookup, "Böll");
        type(d.ui.SachgebietLookup, "Roman");
        type(d.ui.VerlagLookup, "Kiwi");
        type(d.ui.StandortLookup, "Regal 2");
        // Compared as a number: "0012" finds index 12.
        type(d.ui.BuchindexLookup, "0012");
        type(d.ui.BuchnummerLookup, "B-7");
        type(d.ui.ISBNLookup, "3-462-01234-5");
        type(d.ui.JahrLookup, "1963");
        // The same day at both ends finds a book bought on that day, so the range includes its
        // ends. The price 12.5 lies between 12 and 13.
        type(d.ui.VonDEdit, "18.04.1971");
        type(d.ui.BisDEdit, "18.04.1971");
        type(d.ui.VonPEdit, "12");
        type(d.ui.BisPEdit, "13");
        type(d.ui.TitelLookup, "Ansichten eines Clowns");
    });
    // With everything filled the statement has its full length; a change to the wording of any
    // criterion changes this number.
    QCOMPARE(folix::Search.ResultSql.size(), 355);
    QCOMPARE(SuchErg->suchAlles->sql(), folix::Search.ResultSql);
    // Nine single criteria and two ends for each of the two ranges: 9 + 4 = 13.
    QCOMPARE(SuchErg->suchAlles->paramCount(), 13);
    QCOMPARE(r.rows, QStringList{QStringLiteral("Böll|Ansichten eines Clowns")});
    QCOMPARE(bookText(form), QStringLiteral("Böll|Ansichten eines Clowns|12"));
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::numbersAndRangesCompareByValue() {
    CatalogueFixture fx;
    // The values sit at and just beyond the ends of the ranges used below. Comparing prices as
    // text would go wrong here, since "9.99" sorts after "10".
    const struct {
        int index;
        const char* date;
        double price;
        int year;
    } data[] = {
        {1, "31.12.1994", 9.99, 1995}, {2, "01.01.1995", 10, 1995},    {3, "15.06.1995", 15, 1980},
        {4, "31.12.1995", 20, 1995},   {5, "01.01.1996", 20.01, 1995},
    };
    std::vector<Book> books;
    for (const auto& d : data) {
        // The authors A1 to A5 put the result in the order of the index, so a row names its book
        // directly.
        Book b = book(d.index, QStringLiteral("A%1").arg(d.index), "T");
        b.bought = QDate::fromString(QString::fromLatin1(d.date), QStringLiteral("dd.MM.yyyy"));
        b.price = d.price;
        b.published = d.year;
        books.push_back(b);
    }
    storeBooks(books);
    fx.start();
    const auto rows = [&](std::function<void(TSuchenDlg&)> fill) {
        return runSearch(fx, std::move(fill)).rows;
    };
    // 31.12.1994 and 01.01.1996 each miss the range by one day; the first and the last day of 1995
    // belong to it.
    QCOMPARE(rows([](TSuchenDlg& d) {
                 type(d.ui.VonDEdit, "1.1.95");
                 type(d.ui.BisDEdit, "31.12.95");
             }),
             (QStringList{"A2|T", "A3|T", "A4|T"}));
    // 10 and 20 belong to the range, 9.99 and 20.01 do not.
    QCOMPARE(rows([](TSuchenDlg& d) {
                 type(d.ui.VonPEdit, "10");
                 type(d.ui.BisPEdit, "20");
             }),
             (QStringList{"A2|T", "A3|T", "A4|T"}));
    // The year removes book 3, from 1980, and the price removes book 1 with 9.99.
    QCOMPARE(rows([](TSuchenDlg& d) {
                 type(d.ui.JahrLookup, "1995");
                 type(d.ui.VonPEdit, "10");
                 type(d.ui.BisPEdit, "99");
             }),
             (QStringList{"A2|T", "A4|T", "A5|T"}));
    // Hexadecimal input is converted as well and finds index 3.
    QCOMPARE(rows([](TSuchenDlg& d) { type(d.ui.BuchindexLookup, "$3"); }),
             QStringList{QStringLiteral("A3|T")});
    // Prices typed with decimals and not left: the range reads them as
    // floating values.
    QCOMPARE(rows([](TSuchenDlg& d) {
                 // Leaving a price field would refuse decimals. The first field never has the
                 // focus and Enter is pressed in the second, so neither exit check runs. The range
                 // 9,99 to 10,00 then finds the prices 9.99 and 10.
                 d.ui.VonPEdit->setText(QStringLiteral("9,99"));
                 d.ui.BisPEdit->setFocus();
                 QTest::keyClicks(d.ui.BisPEdit, QStringLiteral("10,00"));
             }),
             (QStringList{"A1|T", "A2|T"}));
    QVERIFY(fx.messages().shown().empty());
}

void SearchTest::pendingBookStoredBeforeTheJump() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Berg", "Gipfel")});
    TDudoze& form = fx.start();
    // A changed book is stored before the main form moves to the found one.
    typeInto(form.ui.Titel, QStringLiteral("Flug über das Meer"));
    // Looking for the other book makes the main form leave the changed one, which is what forces
    // the store.
    runSearch(fx, [](TSuchenDlg& d) { type(d.ui.AutorLookup, "Berg"); });
    QCOMPARE(bookText(form), QStringLiteral("Berg|Gipfel|2"));
    QCOMPARE(folix::test::field(fx.storedBooks()[0], BookField::Titel),
             QStringLiteral("Flug über das Meer"));
    QVERIFY(fx.messages().shown().empty());

    // A book that cannot be stored stops the jump: the message, no move,
    // still in edit state.
    form.Buch->edit();
    form.Buch->fieldByName(QStringLiteral("Verlag"))->setText(QString());
    const Result r = runSearch(fx, [](TSuchenDlg& d) { type(d.ui.AutorLookup, "Adler"); });
    // The search itself runs and finds the first book under its new title; just the move to it
    // fails.
    QCOMPARE(r.rows, QStringList{QStringLiteral("Adler|Flug über das Meer")});
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Verlag' muß einen Wert haben.")});
    QCOMPARE(bookText(form), QStringLiteral("Berg|Gipfel|2"));
    QCOMPARE(form.Buch->state(), DataSetState::Edit);
    // The refused change is not in the table, which still has the publisher that book() gave.
    QCOMPARE(folix::test::field(fx.storedBooks()[1], BookField::Verlag), QStringLiteral("Verlag"));
}

void SearchTest::numberThatDoesNotConvertReportedOnce() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Berg", "Gipfel")});
    TDudoze& form = fx.start();
    // Stands on the second book, so a jump would be visible.
    folix::test::clickNavigator(form, classlib::NavigateButton::Next);
    const auto before = fx.storedBooks();
    // Enter from the field itself: its exit check does not run, so the text
    // reaches the query.
    const Result r = runSearch(fx, [](TSuchenDlg& d) {
        d.ui.BuchindexLookup->setFocus();
        QTest::keyClicks(d.ui.BuchindexLookup, QStringLiteral("' or '1'='1"));
    });
    // A query that fails to convert its value still shows the form, in the same state as an empty
    // result. The conversion error is the one message; "nothing found" must not follow it.
    QVERIFY(r.shown);
    QCOMPARE(r.rows, QStringList());
    QVERIFY(!r.printEnabled);
    QCOMPARE(r.focus, QStringLiteral("BitBtn1"));
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|'' or '1'='1' ist kein gültiger Integerwert.")});
    QCOMPARE(bookText(form), QStringLiteral("Berg|Gipfel|2"));
    // The whole table is compared, so the text was neither run as part of a statement nor stored.
    QCOMPARE(fx.storedBooks(), before);

    // The next search runs normally.
    const Result next = runSearch(fx, [](TSuchenDlg& d) { type(d.ui.JahrLookup, "1"); });
    QCOMPARE(next.boxes.size(), 2);
    QCOMPARE(next.boxes.last(), kNothingFound);
}

void SearchTest::printButtonsPrintTheResultAndSetUpThePrinter() {
    CatalogueFixture fx;
    storeBooks({book(1, "Adler", "Flug"), book(2, "Adler", "Zug"), book(3, "Berg", "Gipfel")});
    fx.start();
    // Stands before the search and lives until the test ends, so the printed job can still be read
    // after the result form has closed.
    folix::test::RecordingPrint print;
    QString rowAfterPrint;
    const Result r = runSearch(
        fx, [](TSuchenDlg& d) { type(d.ui.AutorLookup, "Adler"); },
        [&](TSuchErg& e) {
            // The watchers have to stand before the click, since the dialogs it opens hold it up
            // until they are closed. The second one enters the heading first.
            folix::test::closeWhenShown(WasDrucken);
            folix::test::closeWhenShown(
                UeSchrift, [] { UeSchrift->ui.USchrift->setText(QStringLiteral("Gefunden")); });
            QTest::mouseClick(e.ui.DruckButton, Qt::LeftButton);
            // Reads the title of the current row as soon as printing is over; printing walks
            // through the rows and so moves the result.
            rowAfterPrint = e.suchAllesTitel->text();
            // The printer setup, cancelled through the answer set in init. It must not close the
            // result form.
            QTest::mouseClick(e.ui.Button1, Qt::LeftButton);
            QVERIFY(e.isVisible());
        },
        [](TSuchErg& e) { QTest::mouseClick(e.ui.BitBtn1, Qt::LeftButton); });
    QCOMPARE(r.rows, (QStringList{"Adler|Flug", "Adler|Zug"}));
    // The found books in short form under the heading, no question.
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    // Two empty lines, the heading and three empty lines, then for each book a line with author
    // and title, a line with the location and an empty one. The book by Berg is not in the result
    // and must not appear.
    const QStringList expected{"",
                               "",
                               "Gefunden",
                               "",
                               "",
                               "",
                               " Autor : Adler          Titel : Flug",
                               QStringLiteral(" Standort : ") + book(1, "Adler", "Flug").location,
                               "",
                               " Autor : Adler          Titel : Zug",
                               QStringLiteral(" Standort : ") + book(2, "Adler", "Zug").location,
                               ""};
    QCOMPARE(print.printer().jobs[0], expected);
    QVERIFY(fx.messages().shown().empty());
    // The result ends on its last row, which the close hands back.
    QCOMPARE(rowAfterPrint, QStringLiteral("Zug"));
    QCOMPARE(folix::Search.ChosenTitel, QStringLiteral("Zug"));
    QVERIFY(!SuchErg->isVisible());
}

// A row for each text criterion. The positions 4 and 7 are left out: they belong to Buchindex and
// Jahr, which take numbers. width is the length of a value that fills the table field.
void SearchTest::badInputComparedAsText_data() {
    QTest::addColumn<QString>("fieldName"); // the dialog field
    QTest::addColumn<int>("bookField");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("criterion"); // its position among the nine
    QTest::newRow("Autor") << "AutorLookup" << int(BookField::Autor) << 20 << 0;
    QTest::newRow("Sachgebiet") << "SachgebietLookup" << int(BookField::Sachgebiet) << 20 << 1;
    QTest::newRow("Verlag") << "VerlagLookup" << int(BookField::Verlag) << 20 << 2;
    QTest::newRow("Standort") << "StandortLookup" << int(BookField::Standort) << 20 << 3;
    QTest::newRow("Buchnummer") << "BuchnummerLookup" << int(BookField::Buchnummer) << 15 << 5;
    QTest::newRow("ISBN") << "ISBNLookup" << int(BookField::Isbn) << 15 << 6;
    QTest::newRow("Titel") << "TitelLookup" << int(BookField::Titel) << 50 << 8;
}

void SearchTest::badInputComparedAsText() {
    QFETCH(QString, fieldName);
    QFETCH(int, bookField);
    QFETCH(int, width);
    QFETCH(int, criterion);
    // Quotes, a parameter name, wildcards and backslashes, then a single blank and a value of full
    // width. All 13 differ, so each should find its own book; a "%" taken as a wildcard would find
    // all of them.
    const QStringList values = {
        "\"",        "'", "' or '1'='1",        ":titel", "%", "_", "\\", "a\\'b", "%%", "x' --",
        "\" OR 1=1", " ", QString(width, u'w'),
    };
    CatalogueFixture fx;
    std::vector<Book> books;
    int index = 1;
    for (const QString& v : values) {
        // Two digits keep the order by author equal to the order of the index: "Autor 02" sorts
        // before "Autor 10", which "Autor 2" would not.
        Book b = book(index, QStringLiteral("Autor %1").arg(index, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Titel %1").arg(index));
        // Puts the value into the field under test and leaves the others ordinary. The default is
        // the title; a new data row for another field needs its own case.
        switch (BookField(bookField)) {
        case BookField::Autor:
            b.author = v;
            break;
        case BookField::Sachgebiet:
            b.subject = v;
            break;
        case BookField::Verlag:
            b.publisher = v;
            break;
        case BookField::Standort:
            b.location = v;
            break;
        case BookField::Buchnummer:
            b.number = v;
            break;
        case BookField::Isbn:
            b.isbn = v;
            break;
        default:
            b.title = v;
            break;
        }
        books.push_back(b);
        ++index;
    }
    storeBooks(books);
    TDudoze& form = fx.start();
    // The expected rows are taken from what the table really holds and not from values, so the
    // comparison starts from the stored text.
    const auto before = fx.storedBooks();
    const auto fieldText = [&](const folix::test::StoredBook& b) {
        return folix::test::field(b, BookField(bookField));
    };

    // Two texts that no book has. The 255 letters must not be cut to the width of the field, or
    // they would find the book with the shorter run of "w".
    const QStringList searched = values + QStringList{QString(255, u'w'), "' or ''='"};
    for (const QString& v : searched) {
        QStringList expected;
        for (const auto& b : before)
            if (fieldText(b) == v)
                expected << folix::test::field(b, BookField::Autor) + u'|' +
                                folix::test::field(b, BookField::Titel);
        // The messages of earlier searches would otherwise be counted again.
        fx.messages().clear();
        const Result r = runSearch(fx, [&](TSuchenDlg& d) {
            // Looked up as a plain widget, because it may be a combo or a line edit.
            QWidget* field = d.findChild<QWidget*>(fieldName);
            type(field, v);
        });
        QVERIFY2(r.shown, qPrintable(v));
        // The criterion is kept as typed, without quoting or escaping, up to 255 characters. The
        // longest text here has just that length.
        QCOMPARE(folix::Search.CriteriaValues[size_t(criterion)], v.left(255));
        QCOMPARE(r.rows, expected);
        if (expected.isEmpty()) {
            QCOMPARE(shownBoxes(fx.messages()), QStringList{kNothingFound});
        } else {
            QVERIFY(fx.messages().shown().empty());
        }
    }
    // None of the searches and jumps may change a book.
    QCOMPARE(fx.storedBooks(), before);
    // Searching for an author must not add it to the lookup table, unlike typing one into the main
    // form.
    QCOMPARE(folix::test::recordCount("AUTOR.DB"), 0);
    QCOMPARE(form.Buch->state(), DataSetState::Browse);
}

QTEST_MAIN(SearchTest)
#include "search_test.moc"
