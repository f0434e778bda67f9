// VARNEL.EXE against a scripted stand-in engine that records what the tool
// hands it: the start record, the add arguments and the stop, and the
// outcome of every engine result.
#include "tests/alias_tool/varnel_run.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace varnel_text;

const QString Dir81 = "C:\\" + QString(78, 'D');              // 81 characters
const QString Dir82 = "C:\\" + QString(79, 'D');              // 82 characters
// The limit counts bytes, and an Ä takes two: 3 + 2 * 39 = 81 is still taken, 3 + 2 * 40 = 83 is
// refused, although both have far fewer than 81 characters.
const QString DirUmlauts = "C:\\" + QString(39, u'Ä');        // 42 characters, 81 bytes
const QString DirUmlautsTooLong = "C:\\" + QString(40, u'Ä'); // 43 characters, 83 bytes
// The fixed part of exists() has 202 characters, so 53 more make exactly 255, while 54 make 256
// and drop the closing period.
const QString Alias53 = QString(53, 'a');                     // the 10009 text just fits
const QString Alias54 = QString(54, 'b');                     // one more: cut at 255
// The success text is cut inside the alias: 8 characters stand before it, so the box shows 247 of
// the 250 and no directory. The engine still receives all 250.
const QString Alias250 = QString(250, 'c');
// Longer than an argument may be: the first 255 characters go to the engine, not just to the box.
const QString Argument300 = QString(300, 'x');

// The log line expected for the engine's start. WorkDir is the directory after joining, the same
// one that add() then puts into its PATH parameter.
QString init(const QString& workDir) {
    return "init version=119 WorkDir=" + workDir +
           " IniFile= ForceLocalInit=1 Language= ClientName=Ombrelo";
}
QString add(const QString& alias, const QString& dir) {
    return "add config=0 name=" + alias + " driver=null params=PATH:" + dir + " persistent=1";
}

struct FakeCase {
    const char* name;
    QStringList arguments;
    // The key is the middle of the variable's name: {"ADD", "10009"} sets FAKE_ENGINE_ADD_RESULT
    // to 10009.
    QMap<QString, QString> results; // FAKE_ENGINE_*_RESULT
    // 1 when the engine's start or stop fails; a failed add or refused input still ends with 0.
    int exitCode;
    QStringList boxes; // after the start message; an "!" line: the Anwendungsfehler box
    // Empty when the input is refused before the engine is started.
    QStringList calls; // what the engine was asked to do
};

void PrintTo(const FakeCase& c, std::ostream* os) {
    *os << c.name;
}

const QString Dudoze = "C:\\DUDOZE";

// Some cases rest on their numbers or on the splitting. 0x10000 has sixteen zero low bits, so it
// would pass for success if cut to 16 bits. The joined directory has 3 + 60 + 20 = 83 characters,
// though each part alone would fit. In NoQuoting the quotes are ordinary characters: the second
// word, DIR", is the alias, and folix is appended to the first. SplitAtBlanksAndControlCharacters
// passes one process argument that the tool itself divides into two.
const FakeCase fakeCases[] = {
    {"NoArguments", {}, {}, 0, {Usage}, {}},
    {"OneArgument", {"C:\\DATA"}, {}, 0, {Usage}, {}},
    {"FourArguments", {"C:\\DATA", "folix", "BOOKS", "MORE"}, {}, 0, {Usage}, {}},
    {"TwoArguments",
     {Dudoze, "folix"},
     {},
     0,
     {box(success("folix", Dudoze))},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"ThreeArgumentsJoinWithoutSeparator",
     {"C:\\DATA", "folix", "BOOKS"},
     {},
     0,
     {box(success("folix", "C:\\DATABOOKS"))},
     {init("C:\\DATABOOKS"), add("folix", "C:\\DATABOOKS"), "exit"}},
    {"SplitAtBlanksAndControlCharacters",
     {" C:\\DUDOZE\t\x01 folix\n"},
     {},
     0,
     {box(success("folix", Dudoze))},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"NoQuoting",
     {"\"C:\\MY", "DIR\"", "folix"},
     {},
     0,
     {box(success("DIR\"", "\"C:\\MYfolix"))},
     {init("\"C:\\MYfolix"), add("DIR\"", "\"C:\\MYfolix"), "exit"}},
    {"AliasExists",
     {Dudoze, "folix"},
     {{"ADD", "10009"}},
     0,
     {box(exists("folix"))},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"AddFails",
     {Dudoze, "folix"},
     {{"ADD", "0x2605"}},
     0,
     {box(failed("folix"))},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"AddResultIsNotCutTo16Bits",
     {Dudoze, "folix"},
     {{"ADD", "0x10000"}},
     0,
     {box(failed("folix"))},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"StartFailsWithoutStop",
     {Dudoze, "folix"},
     {{"INIT", "0x2605"}},
     1,
     {"!" + StartFailed},
     {init(Dudoze)}},
    {"StopFailsAfterSuccess",
     {Dudoze, "folix"},
     {{"EXIT", "1"}},
     1,
     {box(success("folix", Dudoze)), "!" + StopFailedAfterSuccess},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"StopFailsAfterExistingAlias",
     {Dudoze, "folix"},
     {{"ADD", "10009"}, {"EXIT", "1"}},
     1,
     {box(exists("folix")), "!" + StopFailedOtherwise},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"StopFailsAfterFailedAdd",
     {Dudoze, "folix"},
     {{"ADD", "5"}, {"EXIT", "1"}},
     1,
     {box(failed("folix")), "!" + StopFailedOtherwise},
     {init(Dudoze), add("folix", Dudoze), "exit"}},
    {"DirectoryOf81CharactersTaken",
     {Dir81, "folix"},
     {},
     0,
     {box(success("folix", Dir81))},
     {init(Dir81), add("folix", Dir81), "exit"}},
    {"DirectoryOf82CharactersRefused", {Dir82, "folix"}, {}, 0, {box(tooLong("folix"))}, {}},
    {"DirectoryOf81BytesWithUmlautsTaken",
     {DirUmlauts, "folix"},
     {},
     0,
     {box(success("folix", DirUmlauts))},
     {init(DirUmlauts), add("folix", DirUmlauts), "exit"}},
    {"DirectoryOf83BytesWithUmlautsRefused",
     {DirUmlautsTooLong, "folix"},
     {},
     0,
     {box(tooLong("folix"))},
     {}},
    {"JoinedDirectoryTooLongRefused",
     {"C:\\" + QString(60, 'E'), "folix", QString(20, 'F')},
     {},
     0,
     {box(tooLong("folix"))},
     {}},
    {"ExistsTextFitsWith53Characters",
     {Dudoze, Alias53},
     {{"ADD", "10009"}},
     0,
     {Caption + exists(Alias53)},
     {init(Dudoze), add(Alias53, Dudoze), "exit"}},
    {"ExistsTextCutWith54Characters",
     {Dudoze, Alias54},
     {{"ADD", "10009"}},
     0,
     {Caption + exists(Alias54).left(255)},
     {init(Dudoze), add(Alias54, Dudoze), "exit"}},
    {"SuccessTextCut",
     {Dudoze, Alias250},
     {},
     0,
     {box(success(Alias250, Dudoze))},
     {init(Dudoze), add(Alias250, Dudoze), "exit"}},
    {"ArgumentCutAt255",
     {Dudoze, Argument300},
     {},
     0,
     {box(success(Argument300.left(255), Dudoze))},
     {init(Dudoze), add(Argument300.left(255), Dudoze), "exit"}},
};

class VarnelWithFakeEngine : public testing::TestWithParam<FakeCase> {};

TEST_P(VarnelWithFakeEngine, ReportsTheOutcome) {
    const FakeCase& c = GetParam();
    VarnelRunner runner;
    ASSERT_TRUE(runner.valid());
    // The tool and the stand-in engine beside it, as in an installation.
    ASSERT_TRUE(QDir().mkpath(runner.path("prog")));
    const QString varnel = runner.path("prog/VARNEL.EXE");
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(VARNEL_EXE, varnel));
    ASSERT_TRUE(QFile::copy(FAKE_ENGINE, runner.path("prog/libfolixdb.so")));

    QMap<QString, QString> env{{"FAKE_ENGINE_CALLS", runner.path("calls.log")}};
    for (auto it = c.results.begin(); it != c.results.end(); ++it)
        env.insert("FAKE_ENGINE_" + it.key() + "_RESULT", it.value());
    const VarnelResult result = runner.run(varnel, c.arguments, env);

    EXPECT_EQ(result.exitCode, c.exitCode);
    // Must stop the test on a mismatch, since the loop below indexes boxes by position. The extra
    // one is the start message.
    ASSERT_EQ(result.boxes.size(), c.boxes.size() + 1) << result.boxes.join('\n').toStdString();
    EXPECT_EQ(result.boxes[0], Start);
    for (qsizetype i = 0; i < c.boxes.size(); ++i) {
        // The error box contains an address that is not fixed, so it is matched by its beginning
        // and end; mid(1) removes the "!" mark.
        if (c.boxes[i].startsWith('!'))
            EXPECT_TRUE(isApplicationError(result.boxes[i + 1], c.boxes[i].mid(1)))
                << result.boxes[i + 1].toStdString();
        else
            EXPECT_EQ(result.boxes[i + 1], c.boxes[i]);
    }

    QStringList calls;
    QFile log(runner.path("calls.log"));
    // If the engine was never called there is no log, and the list stays empty as those cases
    // expect.
    if (log.open(QIODevice::ReadOnly))
        calls = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // Compares order and number too: after a failed start, for instance, no "exit" may follow.
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Varnel, VarnelWithFakeEngine, testing::ValuesIn(fakeCases),
                         [](const testing::TestParamInfo<FakeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VarnelWithoutEngine, FailsInTheApplicationErrorBox) {
    // VARNEL.EXE alone in a directory, no DLLPATH, no engine on the system's
    // search path; an engine planted in the current directory is not taken.
    VarnelRunner runner("[IDAPI]\n");
    ASSERT_TRUE(runner.valid());
    ASSERT_TRUE(QDir().mkpath(runner.path("alone")));
    const QString varnel = runner.path("alone/VARNEL.EXE");
    ASSERT_TRUE(QFile::copy(VARNEL_EXE, varnel));
    // The runner's root directory is the working directory of the run, so this copy lies in the
    // current directory but not beside the tool.
    ASSERT_TRUE(QFile::copy(FAKE_ENGINE, runner.path("libfolixdb.so")));

    const VarnelResult result =
        runner.run(varnel, {Dudoze, "folix"}, {{"FAKE_ENGINE_CALLS", runner.path("calls.log")}});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.boxes.size(), 2) << result.boxes.join('\n').toStdString();
    EXPECT_EQ(result.boxes[0], Start);
    EXPECT_TRUE(isApplicationError(result.boxes[1], StartFailed)) << result.boxes[1].toStdString();
    // FAKE_ENGINE_CALLS was set for this run, so a log would show that the planted engine had been
    // called.
    EXPECT_FALSE(QFile::exists(runner.path("calls.log")));
}

} // namespace
