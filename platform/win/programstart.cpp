#include "win/programstart.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace win {

namespace {

// QProcess::startDetached forks twice, so the program is nobody's child of
// ours, and it reports an exec that failed.
class DetachedStarter : public ProgramStarter {
public:
    bool start(const ProgramStart& request) override {
        QProcess process;
        process.setProgram(QString::fromStdString(request.program));
        QStringList arguments;
        for (const std::string& a : request.arguments)
            arguments << QString::fromStdString(a);
        process.setArguments(arguments);
        if (!request.workingDir.empty())
            process.setWorkingDirectory(QString::fromStdString(request.workingDir));
        process.setStandardInputFile(QProcess::nullDevice());
        return process.startDetached();
    }
};

std::unique_ptr<ProgramStarter>& current() {
    static std::unique_ptr<ProgramStarter> starter = std::make_unique<DetachedStarter>();
    return starter;
}

} // namespace

bool startProgramHidden(const ProgramStart& request) {
    if (request.program.empty() || request.program[0] != '/')
        return false; // only a file named by its path, never a search
    return current()->start(request);
}

std::unique_ptr<ProgramStarter> setProgramStarter(std::unique_ptr<ProgramStarter> starter) {
    auto previous = std::move(current());
    current() = starter ? std::move(starter) : std::make_unique<DetachedStarter>();
    return previous;
}

} // namespace win
