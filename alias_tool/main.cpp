// VARNEL.EXE: the alias tool's program. Real message boxes need a
// QApplication; in the logged mode of WIN_MSGBOX_LOG the tool runs without
// any display.
#include "alias_tool/varnel.h"
#include "win/msgbox.h"

#include <QApplication>
#include <QStringList>

#include <memory>

int main(int argc, char* argv[]) {
    // Read the arguments before Qt sees them, so that none is taken as a Qt
    // option.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    std::unique_ptr<QApplication> app;
    if (qEnvironmentVariableIsEmpty("WIN_MSGBOX_LOG")) {
        static int qtArgc = 1;
        app = std::make_unique<QApplication>(qtArgc, argv);
    }
    try {
        VarnelMain(arguments);
    } catch (const VarnelFailure& failure) {
        win::showApplicationError(QStringLiteral("Exception"),
                                  QString::fromLatin1(VarnelModuleName), failure.address(),
                                  failure.message());
        return 1;
    }
    return 0;
}
