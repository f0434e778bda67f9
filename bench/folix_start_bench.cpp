// Start-up of the catalogue on a full catalogue of 32767 generated books,
// beside a minimal Qt Widgets program (empty_window) that shows an empty
// window of the main form's size, in one run.
//
//   folix_start_bench [--books N] [--runs R] [--steps S]
//
// Each run starts the empty window program and this program again as a
// child ("--child"), which runs the catalogue's start-up routine (engine,
// forms, main form shown, message loop) on the generated catalogue. Both
// use the same Qt platform (offscreen unless QT_QPA_PLATFORM says
// otherwise). A child reports on a pipe once its window is shown and the
// event loop is about to wait for the first time (idle). The parent times each child from
// its start to that report and reads its peak memory (getrusage). The
// catalogue child then times navigator steps (next book) before it closes
// its main form. Targets: start-up within 1.5 times the empty window's,
// peak memory below 120 MB, one navigator step below 5 ms.
#include "catalogue/raviv.h"
#include "catalogue/startup.h"
#include "tests/support/temp_catalogue.h"

#include "classlib/application.h"
#include "classlib/dbnavigator.h"
#include "classlib/session.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The descriptor on which a child reports; given on its command line.
int g_reportFd = -1;

void report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(g_reportFd, text.data(), text.size()) < 0)
        std::perror("write");
}

// Runs `ready` once, the first time the event loop is about to wait while
// the window that `find` gives is visible.
void whenIdle(std::function<QWidget*()> find, std::function<void()> ready) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                   [find, ready, connection] {
                                       QWidget* window = find();
                                       if (!window || !window->isVisible())
                                           return;
                                       QObject::disconnect(*connection);
                                       // Leave the dispatcher's signal before working on.
                                       QTimer::singleShot(0, ready);
                                   });
}

int runFolixChild(int argc, char** argv, int steps) {
    QApplication qtApplication(argc, argv);
    classlib::Application application;
    classlib::startEngine(QStringLiteral("FOLIX"));
    whenIdle([]() -> QWidget* { return Dudoze; },
             [steps] {
                 report("ready");
                 std::vector<double> times;
                 for (int i = 0; i < steps; ++i) {
                     const auto start = Clock::now();
                     Dudoze->ui.DBNavigator1->click(classlib::NavigateButton::Next);
                     QCoreApplication::processEvents();
                     times.push_back(msSince(start));
                 }
                 std::sort(times.begin(), times.end());
                 if (!times.empty())
                     report("step " + std::to_string(times[times.size() / 2]) + " " +
                            std::to_string(times[times.size() * 95 / 100]) + " " +
                            std::to_string(times.back()));
                 Dudoze->closeForm();
             });
    const int code = folix::runCatalogue(application);
    application.destroyForms();
    classlib::stopEngine();
    return code;
}

struct ChildResult {
    double readyMs = 0;
    double peakMb = 0;
    std::vector<std::string> lines;
    int status = -1;
};

// Starts `program` with `args` and the report descriptor appended.
ChildResult runChild(const std::string& program, std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    args.insert(args.begin(), program);
    args.push_back(std::to_string(fds[1]));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::execv(program.c_str(), argv.data());
        std::perror("execv");
        ::_exit(127);
    }
    ::close(fds[1]);
    ChildResult result;
    std::string buffer;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) {
        buffer.append(chunk, size_t(n));
        size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            if (line == "ready")
                result.readyMs = msSince(start);
            result.lines.push_back(line);
        }
    }
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    result.status = status;
    result.peakMb = double(usage.ru_maxrss) / 1024.0;
    return result;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        const int steps = std::atoi(argv[2]);
        g_reportFd = std::atoi(argv[3]);
        int qtArgc = 1;
        return runFolixChild(qtArgc, argv, steps);
    }

    int books = 32767, runs = 5, steps = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--books") == 0)
            books = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--steps") == 0)
            steps = std::max(1, std::atoi(argv[i + 1]));
    }
    // Both children on the same platform; offscreen unless told otherwise.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    const auto made = Clock::now();
    folix::test::TempCatalogue::Options options;
    options.books = books;
    folix::test::TempCatalogue catalogue(options);
    std::printf("catalogue of %d books made in %.0f ms (%s)\n", books, msSince(made),
                catalogue.tablesDir().c_str());

    std::vector<double> folixMs, emptyMs, folixMb, emptyMb;
    std::string stepLine;
    for (int r = 0; r < runs; ++r) {
        const ChildResult e = runChild(EMPTY_WINDOW_PROGRAM, {});
        const ChildResult f = runChild(argv[0], {"--child", std::to_string(steps)});
        if (f.readyMs == 0 || e.readyMs == 0 || f.status != 0 || e.status != 0) {
            std::fprintf(stderr, "a child failed (status %d / %d)\n", f.status, e.status);
            return 1;
        }
        emptyMs.push_back(e.readyMs);
        folixMs.push_back(f.readyMs);
        emptyMb.push_back(e.peakMb);
        folixMb.push_back(f.peakMb);
        for (const std::string& line : f.lines)
            if (line.rfind("step ", 0) == 0)
                stepLine = line.substr(5);
    }
    const double f = median(folixMs), e = median(emptyMs);
    std::printf("start-up until shown and idle (median of %d runs):\n", runs);
    std::printf("  FOLIX         %8.1f ms   peak memory %6.1f MB\n", f,
                *std::max_element(folixMb.begin(), folixMb.end()));
    std::printf("  empty window  %8.1f ms   peak memory %6.1f MB\n", e,
                *std::max_element(emptyMb.begin(), emptyMb.end()));
    std::printf("  ratio         %8.2f      (target: at most 1.50)\n", f / e);
    double stepMedian = 0, stepP95 = 0, stepMax = 0;
    std::sscanf(stepLine.c_str(), "%lf %lf %lf", &stepMedian, &stepP95, &stepMax);
    std::printf("navigator step (next book, stored and shown), %d steps of the last run:\n", steps);
    std::printf("  median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms (target: below 5 ms)\n",
                stepMedian, stepP95, stepMax);
    return 0;
}
