// VARNEL: registers a database alias for a directory in the engine's
// configuration and reports the outcome in message boxes.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// A failure that nothing in the tool catches: the start-up routine shows it
// in the "Anwendungsfehler" box and ends with exit code 1.
class VarnelFailure : public std::runtime_error {
public:
    VarnelFailure(const QString& message, const void* address)
        : std::runtime_error(message.toStdString()), message_(message), address_(address) {}
    const QString& message() const { return message_; }
    // Where the failure was raised (shown in the box).
    const void* address() const { return address_; }

private:
    QString message_;
    const void* address_;
};

// Module name shown in the "Anwendungsfehler" box.
inline constexpr const char* VarnelModuleName = "VARNEL.EXE";

// The start-up routine: start message, then SetAlias or the usage text.
// `rawArguments` are the program's arguments (argv[1..]); they are joined
// with blanks and split again at every run of characters up to and
// including the blank, without quoting. Throws VarnelFailure when the
// engine cannot be started or stopped.
void VarnelMain(const QStringList& rawArguments);

// Shows `text` (cut at 255 characters) in the information box
// "Datenbankalias setzen" with one OK button and no owner window.
void ShowAliasMessage(const QString& text);

// The engine work of one run: start, add the persistent alias `aliasName`
// with the path `directory`, report the outcome, stop.
void SetAlias(const QString& aliasName, const QString& directory);
