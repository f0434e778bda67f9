// The date-range dialog and the statistics form, driven as the user drives
// them: the "&Statistik" command, the two dates, the report in the memo and
// its printout through the recording printer.
#include "tests/catalogue/print_fixture.h"

#include "catalogue/raviv.h"
#include "catalogue/stat.h"
#include "catalogue/vonbis.h"

#include "classlib/conversions.h"
#include "classlib/query.h"
#include "classlib/table.h"

#include <QApplication>
#include <QTest>

using folix::test::Book;
using folix::test::CatalogueFixture;
using folix::test::RecordingPrint;
using folix::test::shownBoxes;

namespace {

// These texts are compared whole with the entries of shownBoxes, so the blank after the bar and
// the blanks at the end of the next two constants count.
const QString kInvalidDate = QStringLiteral(
    "Information| Bitte geben Sie ein gültiges Datum (z.B. 1.1.95 oder 18.04.1971) ein");
const QString kFromLater = QStringLiteral(
    "Information| Das Datum im Feld \"Von Wann :\" kann nicht größer als das heutige Datum sein. ");
const QString kToLater = QStringLiteral(
    "Information| Das Datum im Feld \"Bis Wann :\" kann nicht größer als das heutige Datum sein. ");
const QString kReversed =
    QStringLiteral("Information| Der Wert des Feldes \"Bis Wann :\" kann nicht kleiner sein als "
                   "der Wert des Feldes \"Von Wann :\" !");

// Presses the OK button with the mouse and lets the close happen.
void pressOk(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(30);
}

// Bought on the index-th of March 1995.
Book bought(int index, const char* author, const char* subject, const char* publisher,
            double price) {
    // The index serves as book index and as day of the month, so it must lie between 1 and 31 to
    // give a valid date.
    return folix::test::boughtBook(index, author, subject, publisher, price, QDate(1995, 3, index));
}

// The total is 12.50 + 7.45 + 20.00 = 39.95, with 19.95 for Roman and 20.00 for Essay, from two
// authors and two publishers.
const std::vector<Book> kWorkedBooks = {
    bought(1, "Autor 1", "Roman", "Verlag 1", 12.50),
    bought(2, "Autor 1", "Roman", "Verlag 2", 7.45),
    bought(3, "Autor 2", "Essay", "Verlag 1", 20.00),
};

// The "&Statistik" command with the period from..to: the memo's lines as
// the form shows them; `inForm` runs while the form is shown.
QStringList runStatistics(TDudoze& form, const QString& from, const QString& to,
                          std::function<void()> inForm = {}) {
    // Stays empty if the statistics form is never shown, for example because the date dialog
    // refused the period.
    QStringList lines;
    // Both handlers must be registered before the command is triggered, since the trigger returns
    // only after the modal forms have closed. The first handler fills in the dates and confirms
    // with Enter; the second reads the report and presses OK.
    folix::test::whenShownModally(VonBisZeit, [from, to] {
        VonBisZeit->ui.VonEdit->setText(from);
        VonBisZeit->ui.BisEdit->setText(to);
        QTest::keyClick(VonBisZeit->ui.BisEdit, Qt::Key_Return);
    });
    folix::test::whenShownModally(Statistik, [&lines, inForm] {
        // Copied before inForm runs, so whatever inForm does to the form cannot change the
        // returned lines.
        lines = Statistik->ui.Memo1->lines();
        if (inForm)
            inForm();
        pressOk(Statistik->ui.BitBtn1);
    });
    form.ui.Listen1->trigger();
    return lines;
}

} // namespace

// The forms are reached through global pointers that are valid once the fixture has started. A
// handler for a modal form must leave it closable, or showModal and the test with it would not
// return.
class StatTest : public QObject {
    Q_OBJECT
private slots:
    void activationEmptiesBothFieldsAndFocusesFrom();
    void exitCheck_data();
    void exitCheck();
    void closeQuery_data();
    void closeQuery();
    void textThatIsNoDateKeepsTheDialogOpen();
    void workedExampleInTheMemoAndOnPaper();
    void noBookAndSecondShowing();
    void storeFailureOpensNoDialog();
    void printsTheMemoAsItStands();
    void cancelledPrintDialogPrintsNothing();
    void outputErrorIsShownAndNextPrintWorks();
};

void StatTest::activationEmptiesBothFieldsAndFocusesFrom() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    // The second round shows that the fields are emptied at each showing and not just when the
    // dialog is first used.
    for (int showing = 0; showing < 2; ++showing) {
        // Text put in before the showing, so that empty fields inside the handler can only come
        // from the activation.
        VonBisZeit->ui.VonEdit->setText(QStringLiteral("1.1.95"));
        VonBisZeit->ui.BisEdit->setText(QStringLiteral("2.1.95"));
        // A value that differs from the expected empty string, so a handler that never ran makes
        // the comparison fail.
        QString von = QStringLiteral("?"), bis = QStringLiteral("?");
        QWidget* focus = nullptr;
        folix::test::whenShownModally(VonBisZeit, [&] {
            von = VonBisZeit->ui.VonEdit->text();
            bis = VonBisZeit->ui.BisEdit->text();
            focus = QApplication::focusWidget();
            // Two empty fields are a valid answer, so OK closes the dialog without a message.
            pressOk(VonBisZeit->ui.BitBtn1);
        });
        VonBisZeit->showModal();
        QCOMPARE(von, QString());
        QCOMPARE(bis, QString());
        QCOMPARE(focus, VonBisZeit->ui.VonEdit);
    }
    QVERIFY(fx.messages().shown().empty());
    QCOMPARE(VonBisZeit->caption(), QStringLiteral("Zeitliche Auswertung"));
    QCOMPARE(VonBisZeit->ui.Label1->text(), QStringLiteral("Von wann :"));
    QCOMPARE(VonBisZeit->ui.Label2->text(), QStringLiteral("Bis wann :"));
}

void StatTest::exitCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("short date") << QStringLiteral("1.1.95") << false;
    QTest::newRow("full date") << QStringLiteral("18.04.1971") << false;
    // Has the shape of a date but names a day that does not exist, so checking the pattern alone
    // would let it through.
    QTest::newRow("31st of February") << QStringLiteral("31.02.1995") << true;
    QTest::newRow("letters") << QStringLiteral("gestern") << true;
}

void StatTest::exitCheck() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    // Round 0 tests VonEdit and round 1 BisEdit. The messages are cleared each time so that the
    // box and its beep count start afresh.
    for (int which = 0; which < 2; ++which) {
        fx.messages().clear();
        QWidget* focus = nullptr;
        QString kept;
        folix::test::whenShownModally(VonBisZeit, [&] {
            QLineEdit* edit = which == 0 ? VonBisZeit->ui.VonEdit : VonBisZeit->ui.BisEdit;
            QLineEdit* other = which == 0 ? VonBisZeit->ui.BisEdit : VonBisZeit->ui.VonEdit;
            // The field must hold the focus first, or moving to the other one would not count as
            // leaving it.
            edit->setFocus(Qt::MouseFocusReason);
            folix::test::typeText(edit, text);
            other->setFocus(Qt::TabFocusReason);
            // Lets queued events run, so a focus sent back by the refusal has arrived before it is
            // read.
            QTest::qWait(20);
            focus = QApplication::focusWidget();
            kept = edit->text();
            // Text that is no date would keep the dialog open. Both fields are emptied, after the
            // text was copied, so that Enter can close it.
            VonBisZeit->ui.VonEdit->clear();
            VonBisZeit->ui.BisEdit->clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        VonBisZeit->showModal();
        QLineEdit* edit = which == 0 ? VonBisZeit->ui.VonEdit : VonBisZeit->ui.BisEdit;
        QCOMPARE(kept, text);
        if (refused) {
            QCOMPARE(shownBoxes(fx.messages()), QStringList{kInvalidDate});
            QCOMPARE(fx.messages().shown()[0].beepsBefore, 1);
            // A refused text stays in its field and the focus returns there; an accepted one lets
            // the focus move on.
            QCOMPARE(focus, edit);
        } else {
            QVERIFY(fx.messages().shown().empty());
            QVERIFY(focus != edit);
        }
    }
}

// The boxes are listed in the order they appear. The focus column is compared just for rows that
// do not close, so its 0 in the closing rows has no effect.
void StatTest::closeQuery_data() {
    // Today is 17.05.2024 (the fixture's clock).
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("focus"); // 0 VonEdit, 1 BisEdit
    QTest::newRow("both empty") << QString() << QString() << QStringList() << true << 0;
    // The empty from-date counts as 0, which lies before 1.1.24, so the period is in order.
    QTest::newRow("only the to-date")
        << QString() << QStringLiteral("1.1.24") << QStringList() << true << 0;
    // The empty to-date counts as 0 and is therefore earlier than 1.1.24. The from-date lies in
    // the past, so the reversed order is the sole complaint.
    QTest::newRow("only the from-date")
        << QStringLiteral("1.1.24") << QString() << QStringList{kReversed} << false << 1;
    // Today itself is allowed in both fields, and a period of one day is not reversed.
    QTest::newRow("both today") << QStringLiteral("17.05.2024") << QStringLiteral("17.05.2024")
                                << QStringList() << true << 0;
    // One failed check does not stop the next: the 19th and the 18th are both after the 17th, and
    // the 18th is before the 19th, which gives three boxes in a single attempt.
    QTest::newRow("day after tomorrow to tomorrow")
        << QStringLiteral("19.05.2024") << QStringLiteral("18.05.2024")
        << QStringList{kFromLater, kToLater, kReversed} << false << 1;
    // Both dates are in the future but in the right order, so the third box is absent.
    QTest::newRow("tomorrow to day after tomorrow")
        << QStringLiteral("18.05.2024") << QStringLiteral("19.05.2024")
        << QStringList{kFromLater, kToLater} << false << 1;
    QTest::newRow("only the from-date, tomorrow")
        << QStringLiteral("18.05.2024") << QString() << QStringList{kFromLater, kReversed} << false
        << 1;
    // The to-date equals today and passes its own check, yet it lies one day before the from-date.
    QTest::newRow("from tomorrow, to today")
        << QStringLiteral("18.05.2024") << QStringLiteral("17.05.2024")
        << QStringList{kFromLater, kReversed} << false << 1;
    QTest::newRow("from today, to tomorrow")
        << QStringLiteral("17.05.2024") << QStringLiteral("18.05.2024") << QStringList{kToLater}
        << false << 1;
    QTest::newRow("from tomorrow, the to-date empty is 0")
        << QStringLiteral("18.05.2024") << QString() << QStringList{kFromLater, kReversed} << false
        << 1;
}

void StatTest::closeQuery() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, boxes);
    QFETCH(bool, closes);
    QFETCH(int, focus);
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    bool stayed = false;
    QWidget* focused = nullptr;
    // Remains -1 when no box appears; it is compared only for rows where the dialog stays open.
    int beepsBeforeLast = -1;
    int resultWhenRefused = -1;
    folix::test::whenShownModally(VonBisZeit, [&] {
        VonBisZeit->ui.VonEdit->setText(from);
        VonBisZeit->ui.BisEdit->setText(to);
        // Enter is sent from VonEdit, so a refused row that ends with the focus in BisEdit shows
        // that the dialog moved it.
        QTest::keyClick(VonBisZeit->ui.VonEdit, Qt::Key_Return);
        QTest::qWait(30);
        stayed = VonBisZeit->isVisible();
        focused = QApplication::focusWidget();
        if (!fx.messages().shown().empty())
            beepsBeforeLast = fx.messages().shown().back().beepsBefore;
        // A refused dialog is still modal. Its result is noted first, then both fields are emptied
        // so that a second OK ends showModal.
        if (stayed) {
            resultWhenRefused = VonBisZeit->modalResult();
            VonBisZeit->ui.VonEdit->clear();
            VonBisZeit->ui.BisEdit->clear();
            pressOk(VonBisZeit->ui.BitBtn1);
        }
    });
    // Refused rows return mrOk as well, because the handler's second attempt with empty fields is
    // accepted. That attempt adds no box, so the list below still holds only the first attempt's
    // messages.
    QCOMPARE(VonBisZeit->showModal(), int(classlib::mrOk));
    QCOMPARE(shownBoxes(fx.messages()), boxes);
    QCOMPARE(!stayed, closes);
    if (!closes) {
        QCOMPARE(focused, focus == 0 ? VonBisZeit->ui.VonEdit : VonBisZeit->ui.BisEdit);
        // The beep count is a running total: with three boxes the last one has three beeps before
        // it.
        QCOMPARE(beepsBeforeLast, int(boxes.size())); // a beep before every message
        // A refused close puts the result back to mrNone; otherwise the dialog would keep the mrOk
        // of the rejected attempt.
        QCOMPARE(resultWhenRefused, int(classlib::mrNone));
    }
}

void StatTest::textThatIsNoDateKeepsTheDialogOpen() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    bool stayed = false;
    QString von, bis;
    folix::test::whenShownModally(VonBisZeit, [&] {
        VonBisZeit->ui.VonEdit->setText(QStringLiteral("1.1.95"));
        VonBisZeit->ui.BisEdit->setFocus();
        folix::test::typeText(VonBisZeit->ui.BisEdit, QStringLiteral("morgen"));
        // Enter leaves no field, so no exit check runs: the close query's
        // getter meets the text.
        QTest::keyClick(VonBisZeit->ui.BisEdit, Qt::Key_Return);
        QTest::qWait(30);
        stayed = VonBisZeit->isVisible();
        von = VonBisZeit->ui.VonEdit->text();
        bis = VonBisZeit->ui.BisEdit->text();
        // Both fields have to go: with 1.1.95 left in VonEdit, the empty to-date would count as 0
        // and the period as reversed.
        VonBisZeit->ui.BisEdit->clear();
        VonBisZeit->ui.VonEdit->clear();
        pressOk(VonBisZeit->ui.BitBtn1);
    });
    VonBisZeit->showModal();
    QVERIFY(stayed);
    QCOMPARE(von, QStringLiteral("1.1.95"));
    QCOMPARE(bis, QStringLiteral("morgen"));
    // The one message comes from the failed conversion under the caption Folix, not from the
    // dialog's own date hint, and none of the range messages follows it.
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|'morgen' ist kein gültiges Datum.")});
}

void StatTest::workedExampleInTheMemoAndOnPaper() {
    CatalogueFixture fx;
    folix::test::storeBooks(kWorkedBooks);
    TDudoze& form = fx.start();
    RecordingPrint print;
    const QStringList lines =
        runStatistics(form, QStringLiteral("01.01.1995"), QStringLiteral("31.12.1995"),
                      [] { QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton); });
    QCOMPARE(lines, folix::test::workedExampleReport());
    QCOMPARE(print.printer().jobs.size(), qsizetype(1));
    // Paper and memo are compared with the same expected report, so neither can drift from the
    // other.
    QCOMPARE(print.printer().jobs[0], folix::test::workedExampleReport());
    QVERIFY(!print.printer().open);
    QVERIFY(fx.messages().shown().empty());
    // The query texts and the report's variables as the report left them.
    QCOMPARE(StatSqlByAutor,
             QStringLiteral("select * from libri where (kaufdatum >= :vonwann and kaufdatum <= "
                            ":biswann) order by autor,titel asc"));
    // QCOMPARE compares doubles with a relative tolerance, so the rounding error of the binary sum
    // does not matter.
    QCOMPARE(ReportTexts.TotalSpent, 39.95);
    // The report ends with the list by subject, so the query is left with that text and not with
    // the one by author it started from.
    QCOMPARE(Statistik->StatFrage->sql(), StatSqlBySachgebiet);
    // The statistics command stored the book and left it in edit state.
    QCOMPARE(form.Buch->state(), classlib::DataSetState::Edit);
}

void StatTest::noBookAndSecondShowing() {
    CatalogueFixture fx;
    folix::test::storeBooks(kWorkedBooks);
    TDudoze& form = fx.start();
    RecordingPrint print;
    // Two empty dates give the period from 0 to 0, which contains none of the March 1995
    // purchases. This report has no line that names the period.
    QCOMPARE(runStatistics(form, QString(), QString()),
             QStringList({"", "Sie haben in dem fraglichen Zeitraum keine Bücher gekauft."}));
    // A second showing with another period holds only the new report.
    const QStringList one = runStatistics(form, QStringLiteral("3.3.95"), QStringLiteral("3.3.95"));
    QCOMPARE(one, QStringList({"", "Bericht für den Zeitraum vom 03.03.1995 bis 03.03.1995", "",
                               "Sie haben in dem fraglichen Zeitraum ein Buch gekauft.",
                               "Für dieses Buch haben Sie 20,00 DM ausgegeben.",
                               "Dieses Buch gehört dem Sachgebiet \" Essay \" an."}));
    // The day before the first purchase on 1.3.95. The report begins with an empty line, so its
    // sentence is at index 1.
    QCOMPARE(runStatistics(form, QString(), QStringLiteral("28.2.95")).at(1),
             QStringLiteral("Sie haben in dem fraglichen Zeitraum keine Bücher gekauft."));
}

void StatTest::storeFailureOpensNoDialog() {
    CatalogueFixture fx; // an empty catalogue: a new book without its required values
    TDudoze& form = fx.start();
    RecordingPrint print;
    bool opened = false;
    // Set up before the trigger so that a dialog opened by mistake gets closed and recorded
    // instead of blocking the test.
    folix::test::closeModalAfter(100, opened);
    form.ui.Listen1->trigger();
    // Longer than the 100 ms given above, so the timer has fired before the flag is read.
    QTest::qWait(150);
    QVERIFY(!opened);
    QCOMPARE(shownBoxes(fx.messages()),
             QStringList{QStringLiteral("Folix|Feld 'Autor' muß einen Wert haben.")});
}

void StatTest::printsTheMemoAsItStands() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    Statistik->show();
    // The memo breaks its lines by its width, so the form must be on screen before the lines are
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(Statistik));
    classlib::Memo* memo = Statistik->ui.Memo1;
    // A line wider than the memo prints as the pieces the memo shows.
    memo->setPlainText(QStringLiteral("Geändert\n\n") + QStringLiteral("Wort ").repeated(60));
    const QStringList shown = memo->lines();
    // Without wrapping there would be exactly three lines: the word, the empty line and the 300
    // characters. More than three proves that the long line was broken.
    QVERIFY(shown.size() > 3);
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    // The memo emptied by the user: a job without lines.
    memo->clear();
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    // Printing an empty memo still counts as a job, so there are two.
    QCOMPARE(print.printer().jobs.size(), qsizetype(2));
    QCOMPARE(print.printer().jobs[0], shown);
    QCOMPARE(print.printer().jobs[1], QStringList());
    Statistik->hide();
}

void StatTest::cancelledPrintDialogPrintsNothing() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    Statistik->show();
    Statistik->ui.Memo1->setPlainText(QStringLiteral("Zeile"));
    // An answer of 0 stands for a cancelled dialog, so the printer must not even be opened.
    print.answerPrintDialog(0);
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    QVERIFY(print.printer().jobs.isEmpty());
    QVERIFY(!print.printer().open);
    QCOMPARE(Statistik->ui.Memo1->toPlainText(), QStringLiteral("Zeile"));
    // The printer setup prints nothing either, whatever its answer.
    print.answerPrintDialog(1);
    QTest::mouseClick(Statistik->ui.Druckein, Qt::LeftButton);
    // The setup dialog was answered with 1 this time, and the job list is still empty.
    QVERIFY(print.printer().jobs.isEmpty());
    Statistik->hide();
}

void StatTest::outputErrorIsShownAndNextPrintWorks() {
    CatalogueFixture fx;
    fx.start();
    RecordingPrint print;
    Statistik->show();
    Statistik->ui.Memo1->setPlainText(QStringLiteral("eins\nzwei"));
    // Makes the output of a line fail, after the job has begun.
    print.printer().failLine = true;
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    QCOMPARE(shownBoxes(fx.messages()), QStringList{QStringLiteral("Folix|E/A-Fehler 101.")});
    // The failed job must have been closed again, or the printer would still be open when the next
    // attempt starts.
    QVERIFY(!print.printer().open);
    print.printer().failLine = false;
    // Now the failure comes at the start of the job. It brings a second box, of which only the
    // number is checked.
    print.printer().failBegin = true;
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    QCOMPARE(fx.messages().shown().size(), size_t(2));
    print.printer().failBegin = false;
    QTest::mouseClick(Statistik->ui.Druck, Qt::LeftButton);
    // Still two boxes: the third attempt succeeds and adds no message.
    QCOMPARE(fx.messages().shown().size(), size_t(2));
    // Looks at the last job only, since the test does not fix what the failed attempts leave in
    // the list.
    QCOMPARE(print.printer().jobs.last(), QStringList({"eins", "zwei"}));
    Statistik->hide();
}

QTEST_MAIN(StatTest)
#include "stat_test.moc"
