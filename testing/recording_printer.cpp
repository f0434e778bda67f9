/*
 * Collects printed lines in current between beginJob and endJob, which files them in jobs even
 * when failEnd makes it return false.
 */
#include "testing/recording_printer.h"

namespace classlib {

bool RecordingPrinter::beginJob() {
    if (failBegin)
        return false;
    open = true;
    current.clear();
    return true;
}

bool RecordingPrinter::printLine(const QString& line) {
    if (failLine)
        return false;
    current.append(line);
    return true;
}

bool RecordingPrinter::endJob() {
    open = false;
    jobs.append(current);
    current.clear();
    return !failEnd;
}

} // namespace classlib
