// The logged mode of the message service (WIN_MSGBOX_LOG, WIN_MSGBOX_ANSWERS),
// the "Anwendungsfehler" box and the recording test service.
#include "testing/recording_message_service.h"
#include "win/msgbox.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using win::MsgButtons;
using win::MsgIcon;
using win::MsgRequest;
using win::MsgResult;

MsgRequest box(const QString& caption, const QString& text) {
    MsgRequest r;
    r.caption = caption;
    r.text = text;
    return r;
}

MsgRequest question(const QString& text, MsgResult defaultButton = MsgResult::Yes) {
    MsgRequest r = box(QStringLiteral("Bestätigen"), text);
    r.icon = MsgIcon::Question;
    r.buttons = MsgButtons::YesNo;
    r.defaultButton = defaultButton;
    return r;
}

class MessageLogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        logPath = dir.filePath("boxes.log");
    }
    void TearDown() override {
        unsetenv("WIN_MSGBOX_LOG");
        unsetenv("WIN_MSGBOX_ANSWERS");
        win::setMessageService(nullptr);
    }
    // Makes the default service anew from the environment.
    void startLog(const char* answers) {
        setenv("WIN_MSGBOX_LOG", logPath.toLocal8Bit().constData(), 1);
        if (answers)
            setenv("WIN_MSGBOX_ANSWERS", answers, 1);
        else
            unsetenv("WIN_MSGBOX_ANSWERS");
        win::setMessageService(nullptr);
    }
    QStringList logLines() const {
        QFile f(logPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString logPath;
};

TEST_F(MessageLogTest, WritesOneLinePerBoxAndAnswersFromTheScript) {
    startLog("Nein, ja ,Vielleicht,Verwerfen");
    MsgRequest custom = question(QStringLiteral("Änderungen speichern?"));
    custom.yesText = QStringLiteral("&Speichern");
    custom.noText = QStringLiteral("&Verwerfen");

    struct Step {
        MsgRequest request;
        MsgResult expected;
    } steps[] = {
        {box(QStringLiteral("Information"), QStringLiteral(" Erste Zeile\nZweite Zeile")),
         MsgResult::Ok},
        {question(QStringLiteral("Wirklich löschen?")), MsgResult::No},                // "Nein"
        {box(QStringLiteral("Information"), QStringLiteral("Nur OK")), MsgResult::Ok}, // takes none
        {question(QStringLiteral("Noch einmal?"), MsgResult::No), MsgResult::Yes},     // "ja"
        {question(QStringLiteral("Unbekannt?"), MsgResult::No), MsgResult::No}, // no such button
        {custom, MsgResult::No},                                                // "Verwerfen"
        {question(QStringLiteral("Leer?")), MsgResult::Yes}, // script used up: default
    };
    for (const Step& step : steps) {
        EXPECT_EQ(win::messageBox(step.request), step.expected) << step.request.text.toStdString();
        win::beep(); // silent in the log
    }

    EXPECT_EQ(logLines(), QStringList({
                              "Information| Erste Zeile\\nZweite Zeile",
                              "Bestätigen|Wirklich löschen?",
                              "Information|Nur OK",
                              "Bestätigen|Noch einmal?",
                              "Bestätigen|Unbekannt?",
                              "Bestätigen|Änderungen speichern?",
                              "Bestätigen|Leer?",
                          }));
}

TEST_F(MessageLogTest, AppendsToAnExistingLogAndWritesAtOnce) {
    {
        QFile f(logPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vorher|da\n");
    }
    startLog(nullptr);
    EXPECT_EQ(win::messageBox(question(QStringLiteral("Ohne Antworten?"), MsgResult::No)),
              MsgResult::No);
    // Readable before the service goes away.
    EXPECT_EQ(logLines(), QStringList({"vorher|da", "Bestätigen|Ohne Antworten?"}));
    win::showApplicationError("Exception", "VARNEL.EXE", reinterpret_cast<const void*>(0x1a2b),
                              "Kaputt");
    EXPECT_EQ(
        logLines().last(),
        "Anwendungsfehler|Exception Exception in\\nModul VARNEL.EXE bei 0x1a2b.\\nKaputt.\\n");
}

struct ErrorTextCase {
    const char* className;
    const char* module;
    uintptr_t address;
    const char* message;
    const char* expected;
};

const ErrorTextCase errorTextCases[] = {
    {"Exception", "VARNEL.EXE", 0x4d2f, "Fehler bei der Initialisierung",
     "Exception Exception in\nModul VARNEL.EXE bei 0x4d2f.\nFehler bei der Initialisierung.\n"},
    {"EAbbruch", "FOLIX.EXE", 0x10, "Schon mit Punkt.",
     "Exception EAbbruch in\nModul FOLIX.EXE bei 0x10.\nSchon mit Punkt.\n"},
    {"Exception", "VARNEL.EXE", 0x1, "", "Exception Exception in\nModul VARNEL.EXE bei 0x1.\n.\n"},
};

TEST(ApplicationErrorText, PiecesTheBoxText) {
    for (const ErrorTextCase& c : errorTextCases) {
        EXPECT_EQ(win::applicationErrorText(c.className, c.module,
                                            reinterpret_cast<const void*>(c.address), c.message)
                      .toStdString(),
                  c.expected);
    }
}

TEST(ApplicationErrorBox, IsSystemModalWithStopIcon) {
    win::ScopedMessageRecorder recorder;
    win::showApplicationError("Exception", "VARNEL.EXE", reinterpret_cast<const void*>(0x20),
                              "Weg.");
    ASSERT_EQ(recorder->shown().size(), 1u);
    const MsgRequest& r = recorder->shown()[0].request;
    EXPECT_EQ(r.caption, "Anwendungsfehler");
    EXPECT_EQ(r.text, "Exception Exception in\nModul VARNEL.EXE bei 0x20.\nWeg.\n");
    EXPECT_EQ(r.icon, MsgIcon::Stop);
    EXPECT_EQ(r.buttons, MsgButtons::Ok);
    EXPECT_TRUE(r.systemModal);
    EXPECT_EQ(r.owner, nullptr);
}

TEST(RecordingMessageService, AnswersFromItsQueueAndCountsBeeps) {
    win::ScopedMessageRecorder recorder;
    recorder->answer(MsgResult::No);
    QStringList seenWhileOpen;
    recorder->onShow = [&](const MsgRequest& r) { seenWhileOpen << r.text; };

    win::beep();
    EXPECT_EQ(win::messageBox(question("Eins?")), MsgResult::No);
    EXPECT_EQ(win::messageBox(box("Information", "Zwei")), MsgResult::Ok);
    win::beep();
    win::beep();
    EXPECT_EQ(win::messageBox(question("Drei?", MsgResult::No)), MsgResult::No);
    EXPECT_EQ(win::messageBox(question("Vier?")), MsgResult::Yes);

    EXPECT_EQ(recorder->texts(), QStringList({"Eins?", "Zwei", "Drei?", "Vier?"}));
    EXPECT_EQ(seenWhileOpen, recorder->texts());
    EXPECT_EQ(recorder->beeps(), 3);
    EXPECT_EQ(recorder->shown()[0].beepsBefore, 1);
    EXPECT_EQ(recorder->shown()[1].beepsBefore, 1);
    EXPECT_EQ(recorder->shown()[2].beepsBefore, 3);
    EXPECT_EQ(recorder->pendingAnswers(), 0u);
}

TEST(RecordingMessageService, PutsThePreviousServiceBack) {
    win::ScopedMessageRecorder outer;
    {
        win::ScopedMessageRecorder inner;
        win::messageBox(box("Information", "innen"));
        EXPECT_EQ(inner->texts(), QStringList{"innen"});
    }
    win::messageBox(box("Information", "außen"));
    EXPECT_EQ(outer->texts(), QStringList{"außen"});
}

} // namespace
