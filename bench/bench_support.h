// What the catalogue benchmarks share: the run count and the platform, the
// engine started and message boxes recorded,
// the main form shown as the program shows it, timings with their medians,
// and bare SQLite connections with the engine's text order.
#pragma once

#include "testing/recording_message_service.h"

#include "classlib/application.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

class TDudoze;
struct sqlite3;

namespace classlib {
class Form;
}

namespace bench {

// Runs under the offscreen platform unless the environment names another.
// Call before the QApplication is made.
void useOffscreenPlatform();

// The number of runs from the first argument (at least 1), else `fallback`.
int runsFrom(int argc, char** argv, int fallback);

// Timings in milliseconds.
struct Figures {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median() const;
    double min() const;
};

double elapsedMs(const QElapsedTimer& t);

// The program's surroundings on a catalogue made before: message boxes
// recorded, the engine started as the program starts it and the
// application object titled "Folix". The destructor deletes the forms and
// stops the engine.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    win::RecordingMessageService& messages() { return *messages_; }
    classlib::Application& application() { return application_; }

private:
    win::ScopedMessageRecorder messages_;
    classlib::Application application_;
};

// Shows the main form (made already), waits until it is active and runs its
// activation, as the application's run does.
TDudoze& showMainForm();

// Presses OK on `form` as soon as it is shown modally.
void closeWhenShown(classlib::Form* form);

// A bare SQLite connection to the table file `path` with the engine's text
// order; `flags` as for sqlite3_open_v2. Throws when it cannot be opened.
sqlite3* openBare(const std::string& path, int flags);

} // namespace bench
