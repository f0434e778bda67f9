// The program's printer, the printer setup and print dialogs, and the
// printer as a text file. The printer device is a service so that tests
// capture the printed lines.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFont;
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

// Prints on the program's printer through Qt's print support: a CUPS
// printer or a PDF file, as the print dialog chose. Lines start at the top
// left of the printable area, in one fixed-pitch font (so that blanks line
// up), the job is named "Folix"; a line wider than the page goes on in the
// next line (broken after its last blank that fits, else after the last
// character that fits), a new page begins when the next line does not fit.
//  - beginJob refuses a printer without a name and a PDF without a file;
//  - endJob fails when the output was not delivered: a PDF file that was
//    not written whole, a job that CUPS did not accept.
class QtPrinterDevice : public PrinterDevice {
public:
    QtPrinterDevice();
    ~QtPrinterDevice() override;
    bool beginJob() override;
    bool printLine(const QString& line) override;
    bool endJob() override;

protected:
    // Did the output of the job just ended reach its destination?
    virtual bool outputDelivered();

private:
    struct Job;
    std::unique_ptr<Job> job_;
};

// The font of printed lines: Nimbus Mono PS, 10 points.
QFont printFont();

// The program-wide printer that the dialogs set up and the default device
// prints on.
QPrinter& programPrinter();

// The printer setup dialog: a print dialog titled "Drucker einrichten" in
// which the printer and its settings are chosen for later prints; nothing
// is printed. Returns true when confirmed.
bool runPrinterSetupDialog(QWidget* parent);
// The print dialog: confirming makes the chosen printer the program's
// printer and returns true; cancelling returns false.
bool runPrintDialog(QWidget* parent);

// The print dialog and the printer setup dialog as components of a form;
// both work on the program's printer, so a choice made in one of them
// stays for every later print.
class PrintDialog {
public:
    explicit PrintDialog(QWidget* owner) : owner_(owner) {}
    // runPrintDialog over the owner.
    bool execute() { return runPrintDialog(owner_); }

private:
    QWidget* owner_;
};

class PrinterSetupDialog {
public:
    explicit PrinterSetupDialog(QWidget* owner) : owner_(owner) {}
    // runPrinterSetupDialog over the owner.
    bool execute() { return runPrinterSetupDialog(owner_); }

private:
    QWidget* owner_;
};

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
