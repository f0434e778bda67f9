// Exceptions of the class library. The data layer and the conversions throw
// them; only forms and the application show them to the user.
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace classlib {

// Base of every class library exception: a German message for the user.
class Error : public std::exception {
public:
    explicit Error(QString message);
    // The message as the user sees it (without the full stop of the error box).
    const QString& message() const { return message_; }
    // The exception's class name, as the "Anwendungsfehler" box names it.
    virtual QString className() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A failure of a data set operation that the class library detects itself
// ("Datenmenge weder im Editier- noch im Einfügemodus", "Feld '%s' muß einen
// Wert haben", ...).
class DatabaseError : public Error {
public:
    using Error::Error;
    QString className() const override { return QStringLiteral("EDatabaseError"); }
};

// A failure reported by the database engine: its own German message, or
// "BDE-Fehler $%.4x" with the code when it gives none.
class EngineError : public DatabaseError {
public:
    EngineError(int code, const QString& engineMessage);
    int code() const { return code_; }
    QString className() const override { return QStringLiteral("EDBEngineError"); }

    // The error of the engine's last failed call (fdb_errcode/fdb_errmsg),
    // or of `code` when the engine reports no failure of its own.
    static EngineError last(int code);

private:
    int code_;
};

// A text that does not convert ("'%s' ist kein gültiger Integerwert", ...).
class ConvertError : public Error {
public:
    using Error::Error;
    QString className() const override { return QStringLiteral("EConvertError"); }
};

// A failed file or printer operation of the run time.
class InOutError : public Error {
public:
    InOutError(int code, const QString& message);
    int code() const { return code_; }
    QString className() const override { return QStringLiteral("EInOutError"); }

private:
    int code_;
};

} // namespace classlib
