/*
 * Sets the catalogue program up inside a test and works it as a user would. The constructor puts a
 * fixed clock and a recording help viewer in place and starts the engine; the destructor removes
 * the forms, stops the engine and puts the former services back. Books are written and read
 * through engine handles separate from the forms, so storeBooks needs a living fixture and comes
 * before start(). The other helpers send mouse and key events, or leave work to timers that fire
 * while a modal form holds up the test.
 */
#include "tests/catalogue/catalogue_fixture.h"

#include "catalogue/aboutflx.h"
#include "catalogue/bookrecord.h"
#include "catalogue/raviv.h"
#include "catalogue/runerr.h"
#include "catalogue/startup.h"
#include "catalogue/stat.h"
#include "catalogue/suchen.h"
#include "catalogue/suchsql.h"
#include "catalogue/ueber.h"
#include "catalogue/vonbis.h"
#include "catalogue/was.h"

#include "classlib/conversions.h"
#include "classlib/session.h"

#include "testing/fixed_clock.h"

#include "engine/include/folixdb.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

namespace folix::test {

namespace {

// The caller owns the handle and has to close it with fdb_table_close.
fdb_table* openBooks(int readOnly) {
    fdb_table* t = nullptr;
    if (fdb_table_open("folix", "RAVIV.DB", readOnly, &t) != FDB_OK)
        throw std::runtime_error(std::string("cannot open RAVIV.DB: ") + fdb_errmsg());
    return t;
}

QString valueText(const fdb_value& v) {
    switch (v.kind) {
    case FDB_TEXT:
        return QString::fromUtf8(v.text);
    case FDB_INT16:
    case FDB_INT32:
        return QString::number(v.i);
    case FDB_DATE:
    case FDB_CURRENCY:
        // QString::number gives at most six significant digits: 12.5 becomes "12.5", 1234.567
        // becomes "1234.57". Dates come out as the engine's number, not as a calendar date.
        return QString::number(v.d);
    default:
        return {};
    }
}

} // namespace

CatalogueFixture::CatalogueFixture(TempCatalogue::Options options) : catalogue_(options) {
    oldClock_ = classlib::setClock(std::make_unique<classlib::FixedClock>(QDate(2024, 5, 17)));
    auto help = std::make_unique<classlib::RecordingHelpViewer>();
    // Ownership moves to the class library in the next line, so the plain pointer is taken first.
    // It is valid until the destructor installs the former viewer.
    help_ = help.get();
    oldHelp_ = classlib::setHelpViewer(std::move(help));
    QGuiApplication::clipboard()->clear();
    classlib::startEngine(QStringLiteral("FOLIX"));
}

CatalogueFixture::~CatalogueFixture() {
    // The forms go while the engine still runs, because their datasets work on its tables. The
    // global pointers would dangle afterwards, so they are cleared before another fixture creates
    // its own forms.
    application_.destroyForms();
    Dudoze = nullptr;
    SuchenDlg = nullptr;
    SuchErg = nullptr;
    WasDrucken = nullptr;
    UeSchrift = nullptr;
    VonBisZeit = nullptr;
    Statistik = nullptr;
    AboutBox = nullptr;
    RunError = nullptr;
    classlib::stopEngine();
    classlib::setHelpViewer(std::move(oldHelp_));
    classlib::setClock(std::move(oldClock_));
}

std::vector<StoredBook> CatalogueFixture::storedBooks() const {
    std::vector<StoredBook> books;
    // A handle of its own sees what is stored and not what is pending in a form, which lets tests
    // tell the two apart.
    fdb_table* t = openBooks(1);
    for (fdb_first(t); !fdb_eof(t); fdb_next(t)) {
        StoredBook book;
        for (int pos = 0; pos < kBookFieldCount; ++pos) {
            fdb_value v{};
            fdb_get(t, pos, &v);
            book << valueText(v);
        }
        books.push_back(book);
    }
    fdb_table_close(t);
    return books;
}

Book book(int index, const QString& author, const QString& title) {
    Book b;
    b.index = index;
    b.author = author;
    b.title = title;
    return b;
}

void storeBooks(const std::vector<Book>& books) {
    fdb_table* t = openBooks(0);
    fdb_batch_begin(t);
    for (const Book& b : books) {
        fdb_value v[kBookFieldCount] = {};
        const auto at = [&v](BookField f) -> fdb_value& { return v[position(f)]; };
        // The index is written whatever its value, 0 and negative numbers included; unlike the
        // fields below it has no value that means "none".
        at(BookField::Buchindex) = {FDB_INT32, b.index, 0, nullptr};
        // The UTF-8 copies are kept in this array because fdb_value holds just a pointer to the
        // text. They have to outlive the fdb_append below.
        const std::pair<BookField, QByteArray> texts[] = {
            {BookField::Buchnummer, b.number.toUtf8()}, {BookField::Autor, b.author.toUtf8()},
            {BookField::Titel, b.title.toUtf8()},       {BookField::Titelorg, b.titleOrg.toUtf8()},
            {BookField::Stichwort, b.remark.toUtf8()},  {BookField::Isbn, b.isbn.toUtf8()},
            {BookField::Auflage, b.edition.toUtf8()},   {BookField::Sachgebiet, b.subject.toUtf8()},
            {BookField::Standort, b.location.toUtf8()}, {BookField::Verlag, b.publisher.toUtf8()},
        };
        for (const auto& [f, text] : texts)
            if (!text.isEmpty())
                at(f) = {FDB_TEXT, 0, 0, text.constData()};
        if (b.published != 0)
            at(BookField::Jahr) = {FDB_INT16, b.published, 0, nullptr};
        if (b.bought.isValid())
            at(BookField::Kaufdatum) = {
                FDB_DATE, 0,
                classlib::encodeDate(b.bought.year(), b.bought.month(), b.bought.day()), nullptr};
        // NaN marks a missing price, so that a price of 0 can be stored. NaN is unequal even to
        // itself, hence isnan and not a comparison.
        if (!std::isnan(b.price))
            at(BookField::Preis) = {FDB_CURRENCY, 0, b.price, nullptr};
        if (fdb_append(t, v) != FDB_OK) {
            // The message is copied before the rollback and the close, as further engine calls may
            // replace it. The rollback also takes back the books appended earlier in this batch,
            // so either all are stored or none.
            const std::string message = fdb_errmsg();
            fdb_batch_rollback(t);
            fdb_table_close(t);
            throw std::runtime_error("cannot store a book: " + message);
        }
    }
    fdb_batch_commit(t);
    fdb_table_close(t);
}

QString field(const StoredBook& book, BookField f) {
    return book.at(position(f));
}

QString countText(int n) {
    return QStringLiteral(" In der Datei sind insgesamt %1 Bücher vorhanden.").arg(n);
}

TDudoze& CatalogueFixture::start() {
    application_.setTitle(QStringLiteral("Folix"));
    application_.setHelpFile(QStringLiteral("FOLIX.HLP"));
    createForms(application_);
    Dudoze->show();
    // Keyboard focus exists only in an active window, and the tests compare focusWidget()
    // throughout.
    if (!QTest::qWaitForWindowActive(Dudoze))
        throw std::runtime_error("the main form did not become active");
    // No application run takes place in a test, so the activation is called by hand.
    Dudoze->activate();
    return *Dudoze;
}

void whenShown(std::function<QWidget*()> find, std::function<void()> act, Live live, int polls) {
    // Each look is a single shot that starts the next one, ten milliseconds apart: 500 polls come
    // to about five seconds. When they are used up it ends silently, and `act` has not run.
    QTimer::singleShot(10, [find = std::move(find), act = std::move(act), live, polls]() mutable {
        // Checked before `find`, since both functions may refer to objects of a test that is
        // already over.
        if (!*live)
            return;
        if (QWidget* w = find(); w && w->isVisible())
            act();
        else if (polls > 0)
            whenShown(std::move(find), std::move(act), live, polls - 1);
    });
}

void whenShownModally(classlib::Form* form, std::function<void()> action) {
    // The QPointer turns null when the form is deleted, and that ends the polling; there is no
    // limit on the number of looks.
    QTimer::singleShot(10, [form = QPointer<classlib::Form>(form), action = std::move(action)] {
        if (!form)
            return; // gone with its test
        if (form->isShownModally() && form->isVisible())
            action();
        else
            whenShownModally(form, action);
    });
}

void closeWhenShown(classlib::Form* form, std::function<void()> before) {
    whenShownModally(form, [form = QPointer<classlib::Form>(form), before = std::move(before)] {
        if (before)
            before();
        // `before` may have led to the form's deletion, so the pointer is checked again.
        if (form)
            form->setModalResult(classlib::mrOk);
    });
}

// `opened` is captured by reference and must outlive the timer. It is only ever set to true, so
// the caller starts it as false.
void closeModalAfter(int ms, bool& opened) {
    QTimer::singleShot(ms, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
}

void clickNavigator(TDudoze& form, classlib::NavigateButton button) {
    QTest::mouseClick(form.ui.DBNavigator1->button(button), Qt::LeftButton);
}

void openMenu(TDudoze& form, QMenu* title) {
    QMenuBar* bar = form.mainMenuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title->menuAction()).center());
    // QTRY_VERIFY keeps the event loop running while it waits for the menu to appear.
    QTRY_VERIFY(title->isVisible());
}

void leaveMenu(TDudoze& form, QMenu* menu) {
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // The first Escape closes the drop-down but can leave the focus in the menu bar, where later
    // keys would go.
    if (QApplication::focusWidget() == form.mainMenuBar())
        QTest::keyClick(form.mainMenuBar(), Qt::Key_Escape);
}

void openAndLeaveMenu(TDudoze& form, QMenu* title) {
    openMenu(form, title);
    leaveMenu(form, title);
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        // keyClick with a char knows ASCII only. Other characters, such as ö (0xF6), are sent as
        // an event that carries the text without a key code.
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void typeInto(QWidget* control, const QString& text) {
    // Ctrl+A and Delete come even for an empty `text`, which is how a test empties a field. The
    // focus stays in the control, so its exit check has not yet run on return.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    typeText(control, text);
}

void typeRequiredFields(TDudoze& form, const QString& author, const QString& publisher) {
    typeInto(form.ui.AutorCombo, author);
    typeInto(form.ui.SachgebietCombo, QStringLiteral("Roman"));
    typeInto(form.ui.StandortCombo, QStringLiteral("Flur"));
    typeInto(form.ui.VerlagCombo, publisher);
}

QStringList shownBoxes(const win::RecordingMessageService& messages) {
    QStringList boxes;
    for (const auto& shown : messages.shown())
        boxes << shown.request.caption + QLatin1Char('|') + shown.request.text;
    return boxes;
}

} // namespace folix::test
