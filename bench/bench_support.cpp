#include "bench/bench_support.h"

#include "catalogue/raviv.h"

#include "classlib/form.h"
#include "classlib/session.h"

#include "engine/src/collation.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace bench {

void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runsFrom(int argc, char** argv, int fallback) {
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

double Figures::median() const {
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[s.size() / 2];
}

double Figures::min() const {
    return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
}

double elapsedMs(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

Session::Session() {
    classlib::startEngine(QStringLiteral("FOLIX"));
    application_.setTitle(QStringLiteral("Folix"));
}

Session::~Session() {
    application_.destroyForms();
    classlib::stopEngine();
}

TDudoze& showMainForm() {
    Dudoze->show();
    if (!QTest::qWaitForWindowActive(Dudoze))
        throw std::runtime_error("the main form did not become active");
    Dudoze->activate();
    return *Dudoze;
}

void closeWhenShown(classlib::Form* form) {
    QTimer::singleShot(0, [form = QPointer<classlib::Form>(form)] {
        if (!form)
            return;
        if (form->isShownModally() && form->isVisible())
            form->setModalResult(classlib::mrOk);
        else
            closeWhenShown(form);
    });
}

sqlite3* openBare(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    fdb::registerGermanCollation(db);
    return db;
}

} // namespace bench
