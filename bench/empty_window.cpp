// The baseline of folix_start_bench: a minimal Qt Widgets program that shows
// an empty window of the main form's size and reports "ready" on the
// descriptor given as its only argument once the event loop is about to
// wait for the first time.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const int reportFd = argc > 1 ? std::atoi(argv[1]) : 1;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QWidget window;
    // The main form: its client area and the menu bar.
    window.resize(626, 387 + 24);
    window.show();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &window, [&] {
        if (!window.isVisible())
            return;
        QObject::disconnect(dispatcher, nullptr, &window, nullptr);
        QTimer::singleShot(0, [reportFd] {
            if (::write(reportFd, "ready\n", 6) < 0)
                std::exit(1);
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}
