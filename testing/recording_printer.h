// A printer device that keeps the lines of every job instead of printing
// them, and can be told to fail at the start, a line or the end of a job.
#pragma once

#include "classlib/printing.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace classlib {

class RecordingPrinter : public PrinterDevice {
public:
    bool beginJob() override;
    bool printLine(const QString& line) override;
    bool endJob() override;
    QList<QStringList> jobs; // finished jobs
    QStringList current;     // lines of the open job
    bool open = false;
    bool failBegin = false, failLine = false, failEnd = false;
};

} // namespace classlib
