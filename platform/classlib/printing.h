// The program's printer, the printer setup and print dialogs, and the
// printer as a text file. The printer device is a service so that tests
// capture the printed lines.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace classlib {

// Where printed lines go: a print job of lines.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Starts a job; false when the printer cannot start one.
    virtual bool beginJob() = 0;
    // Prints one line (breaking it when wider than the page, starting a new
    // page when it does not fit); false on an output failure.
    virtual bool printLine(const QString& line) = 0;
    // Ends the job; false on an output failure.
    virtual bool endJob() = 0;
};

std::unique_ptr<PrinterDevice> setPrinterDevice(std::unique_ptr<PrinterDevice> device);
PrinterDevice& printerDevice();

// The program-wide printer that the dialogs set up and the default device
// prints on.
QPrinter& programPrinter();

// The printer setup dialog: the printer and settings chosen serve later
// prints. Returns true when confirmed.
bool runPrinterSetupDialog(QWidget* parent);
// The print dialog: confirming makes the chosen printer the program's
// printer and returns true; cancelling returns false.
bool runPrintDialog(QWidget* parent);

// Test hook: the answer the two dialogs give without showing (nullopt-like:
// -1 shows the real dialog, 0 cancels, 1 confirms).
void setPrintDialogAnswer(int answer);

// The printer as a text file. open starts a job, writeLine prints a line,
// close ends the job; each failure throws InOutError. Opening while a job
// of the program is open throws InOutError "Das Drucken ist im Gang".
class PrinterTextFile {
public:
    PrinterTextFile() = default;
    PrinterTextFile(const PrinterTextFile&) = delete;
    PrinterTextFile& operator=(const PrinterTextFile&) = delete;
    // Ends a job still open (its lines are printed).
    ~PrinterTextFile();
    void open();
    void writeLine(const QString& line);
    void close();
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

} // namespace classlib
