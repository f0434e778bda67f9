// Runs VARNEL.EXE as a real process without any display, its boxes written
// to a log (WIN_MSGBOX_LOG), in a temporary directory with its own WIN.INI.
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct VarnelResult {
    int exitCode = -1;
    QStringList boxes; // "CAPTION|TEXT" per box, in order
    QString output;    // what the program wrote to its standard output
};

class VarnelRunner {
public:
    // `winIni` is the text of the run's WIN.INI; "@ROOT@" in it stands for
    // the temporary directory.
    explicit VarnelRunner(const QString& winIni = {}) {
        QString text = winIni;
        text.replace("@ROOT@", root_.path());
        QFile ini(path("WIN.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(text.toUtf8());
        QDir().mkpath(path("home"));
    }

    QString path(const QString& relative) const { return root_.filePath(relative); }
    bool valid() const { return root_.isValid(); }
    // Runs with another WIN.INI than the runner's own.
    void setWinIni(const QString& winIniPath) { winIni_ = winIniPath; }

    VarnelResult run(const QString& program, const QStringList& arguments,
                     const QMap<QString, QString>& extraEnvironment = {}) const {
        QFile::remove(path("boxes.log"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH",
                                 "WIN_MSGBOX_ANSWERS"})
            env.remove(name);
        env.insert("WIN_MSGBOX_LOG", path("boxes.log"));
        env.insert("WININI", winIni_.isEmpty() ? path("WIN.INI") : winIni_);
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        for (auto it = extraEnvironment.begin(); it != extraEnvironment.end(); ++it)
            env.insert(it.key(), it.value());

        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root_.path());
        process.start(program, arguments);
        VarnelResult result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.output = QString::fromUtf8(process.readAllStandardOutput());
        QFile log(path("boxes.log"));
        if (log.open(QIODevice::ReadOnly))
            result.boxes = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        return result;
    }

private:
    QTemporaryDir root_;
    QString winIni_;
};

// The tool's texts as its boxes show them.
namespace varnel_text {
inline const QString Caption = "Datenbankalias setzen|";
inline const QString Start =
    Caption + "Setup versucht jetzt den Datenbankalias für das Programm zu setzen.";
inline const QString Usage = Caption + "This program must be called with two or three parameters:  "
                                       "PATH ALIAS [ADDITIONAL_PATH_TO_APPEND_TO_PATH]";
inline QString success(const QString& alias, const QString& dir) {
    return "Alias: \"" + alias + "\" erfolgreich gesetzt : " + dir + ".";
}
inline QString exists(const QString& alias) {
    return "Der Alias: \"" + alias +
           "\" ist schon vorhanden.  Sie müssen das Borland Database Engine "
           "Konfigurationsprogramm starten, und gegebenenfalls Änderungen selber vornehmen.  "
           "Bitte lesen Sie dazu die Datei \" Readme.Wri \".";
}
inline QString failed(const QString& alias) {
    return "Fehler beim Setzen des Alias: \"" + alias + "\".  Alias konnte nicht gesetzt werden.";
}
inline QString tooLong(const QString& alias) {
    return "Das Verzeichnis ist zu lang: Es darf höchstens 81 Zeichen haben, wobei Umlaute und ß "
           "doppelt zählen.  Alias: \"" +
           alias + "\" wurde nicht gesetzt.";
}
inline const QString StartFailed =
    "Fehler bei der Database Engine Initialisierung. Alias konnte nicht gesetzt werden.";
inline const QString StopFailedAfterSuccess =
    "Fehler beim Schließen der Database Engine.  Alias wurde korrekt gesetzt, Sie sollten aber "
    "zur Sicherheit WINDOWS beenden und neu starten.";
inline const QString StopFailedOtherwise =
    "Fehler beim Schließen der Database Engine.  Alias wurde nicht gesetzt.";

// An information box of the tool, its text cut at 255 characters.
inline QString box(const QString& text) {
    return Caption + text.left(255);
}

// Whether `line` is the "Anwendungsfehler" box of the tool with `message`.
inline bool isApplicationError(const QString& line, const QString& message) {
    static const QString head = "Anwendungsfehler|Exception Exception in\\nModul VARNEL.EXE bei ";
    if (!line.startsWith(head) || !line.endsWith(".\\n" + message + "\\n"))
        return false;
    const QString address = line.mid(head.size(), line.size() - head.size() - (message.size() + 5));
    return address.startsWith("0x") && address.size() > 2;
}
} // namespace varnel_text
