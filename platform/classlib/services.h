// Platform services that tests must control, each with a real and a test
// implementation: today's date, the clipboard's text test, the help viewer,
// the program start. Set by tests, used by the class library and the forms.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace classlib {

// Today's date of the system clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() = 0;
};

// Replaces the clock (tests); returns the previous one. nullptr restores
// the system clock.
std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock);
// Today's date (no time of day) from the current clock.
QDate today();
// Today as a day number (1 January of year 1 = day 1).
double todayNumber();

// The clipboard's text test (cut, copy and paste themselves are the edit
// controls' own and use Qt's clipboard).
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // True when the clipboard holds text.
    virtual bool hasText() = 0;
};
std::unique_ptr<ClipboardService> setClipboardService(std::unique_ptr<ClipboardService> service);
// True when the clipboard holds text (through the current service; the
// default asks Qt's clipboard).
bool clipboardHasText();

// The help viewer: shows a help file at its contents.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the contents of `path` (a native path) in the help window. A
    // missing or unreadable file gives a message inside the help window.
    virtual void showContents(const QString& path) = 0;
};
std::unique_ptr<HelpViewer> setHelpViewer(std::unique_ptr<HelpViewer> viewer);
HelpViewer& helpViewer();

} // namespace classlib
