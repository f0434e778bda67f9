// The alias tool's routines: start message, argument handling, the engine
// work of one run and its outcome messages.
#include "alias_tool/varnel.h"

#include "engine/client/engine_loader.h"
#include "win/msgbox.h"

#include <cstdio>
#include <cstring>

namespace {

// Texts shown or built by the tool hold at most 255 characters.
constexpr int MaxText = 255;
// The directory becomes the engine's working directory (82 bytes, ended by
// a zero).
constexpr int MaxDirectoryBytes = FDB_ENV_PATH_SIZE - 1;

QString cut(const QString& text) {
    if (text.size() <= MaxText)
        return text;
    int n = MaxText;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QStringList splitArguments(const QStringList& rawArguments) {
    const QString line = rawArguments.join(u' ');
    QStringList arguments;
    QString current;
    for (const QChar c : line) {
        if (c.unicode() <= u' ') {
            if (!current.isEmpty())
                arguments << cut(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        arguments << cut(current);
    return arguments;
}

// Raises the failure at the caller's address.
[[noreturn]] __attribute__((noinline)) void fail(const QString& message) {
    throw VarnelFailure(message, __builtin_return_address(0));
}

void copyText(char* field, size_t size, const QByteArray& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), std::min(size - 1, static_cast<size_t>(text.size())));
}

const QChar Quote = u'"';

QString outcomeMessage(int result, const QString& aliasName, const QString& directory) {
    if (result == 0)
        return QStringLiteral("Alias: ") + Quote + aliasName + Quote +
               QStringLiteral(" erfolgreich gesetzt : ") + directory + u'.';
    if (result == FDB_ALIAS_EXISTS)
        return QStringLiteral("Der Alias: ") + Quote + aliasName + Quote +
               QStringLiteral(" ist schon vorhanden.  ") +
               QStringLiteral("Sie müssen das Borland Database Engine Konfigurationsprogramm ") +
               QStringLiteral("starten, und gegebenenfalls Änderungen selber vornehmen.  ") +
               QStringLiteral("Bitte lesen Sie dazu die Datei ") + Quote +
               QStringLiteral(" Readme.Wri ") + Quote + u'.';
    return QStringLiteral("Fehler beim Setzen des Alias: ") + Quote + aliasName + Quote +
           QStringLiteral(".  Alias konnte nicht gesetzt werden.");
}

} // namespace

void ShowAliasMessage(const QString& text) {
    win::MsgRequest request;
    request.owner = nullptr;
    request.caption = QStringLiteral("Datenbankalias setzen");
    request.text = cut(text);
    request.icon = win::MsgIcon::Information;
    request.buttons = win::MsgButtons::Ok;
    win::messageBox(request);
}

void SetAlias(const QString& aliasName, const QString& directory) {
    const QByteArray directoryBytes = directory.toUtf8();
    if (directoryBytes.size() > MaxDirectoryBytes) {
        // The limit is in bytes of UTF-8: a letter with an umlaut takes two.
        ShowAliasMessage(QStringLiteral("Das Verzeichnis ist zu lang: Es darf höchstens 81 "
                                        "Zeichen haben, wobei Umlaute und ß doppelt zählen.  "
                                        "Alias: ") +
                         Quote + aliasName + Quote + QStringLiteral(" wurde nicht gesetzt."));
        return;
    }
    const QByteArray name = aliasName.toUtf8();
    const QByteArray params = (QStringLiteral("PATH:") + directory).toUtf8();

    EngineEnvironment environment;
    copyText(environment.WorkDir, sizeof environment.WorkDir, directoryBytes);
    copyText(environment.IniFile, sizeof environment.IniFile, {});
    environment.ForceLocalInit = 1;
    copyText(environment.Language, sizeof environment.Language, {});
    copyText(environment.ClientName, sizeof environment.ClientName, "Ombrelo");

    const QString startFailure = QStringLiteral(
        "Fehler bei der Database Engine Initialisierung. Alias konnte nicht gesetzt werden.");
    win::EngineApi engine;
    const win::EngineLoadResult loaded = win::loadEngine(engine);
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
        fail(startFailure);
    }
    if (engine.DBIINITFN(FDB_INTERFACE_VERSION, &environment) != FDB_OK)
        fail(startFailure);

    const int result = engine.fdb_add_alias(0, name.constData(), nullptr, params.constData(), 1);
    ShowAliasMessage(outcomeMessage(result, aliasName, directory));

    if (engine.DBIEXIT() != FDB_OK) {
        if (result == FDB_OK)
            fail(QStringLiteral("Fehler beim Schließen der Database Engine.  Alias wurde korrekt "
                                "gesetzt, Sie sollten aber zur Sicherheit WINDOWS beenden und "
                                "neu starten."));
        fail(QStringLiteral("Fehler beim Schließen der Database Engine.  Alias wurde nicht "
                            "gesetzt."));
    }
}

void VarnelMain(const QStringList& rawArguments) {
    ShowAliasMessage(
        QStringLiteral("Setup versucht jetzt den Datenbankalias für das Programm zu setzen."));
    const QStringList arguments = splitArguments(rawArguments);
    if (arguments.size() == 2)
        SetAlias(arguments.at(1), arguments.at(0));
    else if (arguments.size() == 3)
        SetAlias(arguments.at(1), cut(arguments.at(0) + arguments.at(2)));
    else
        ShowAliasMessage(QStringLiteral("This program must be called with two or three "
                                        "parameters:  PATH ALIAS "
                                        "[ADDITIONAL_PATH_TO_APPEND_TO_PATH]"));
}
