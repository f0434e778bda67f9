#include "classlib/application.h"

#include "classlib/errors.h"
#include "classlib/form.h"
#include "classlib/services.h"
#include "classlib/translations.h"

#include "dos/dospath.h"
#include "win/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace classlib {

namespace {

Application* g_application = nullptr;
ScreenCursor g_cursor = ScreenCursor::Default;

// The self-pipe of SIGTERM: the handler writes a byte, the message loop
// reads it.
int g_termPipe[2] = {-1, -1};
struct sigaction g_oldTermAction;

void onTermSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_termPipe[1], &byte, 1);
    errno = savedErrno;
}

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

Application::Application() {
    g_application = this;
    QApplication::setQuitOnLastWindowClosed(false);
    installToolkitTranslations(this);
#ifndef QT_NO_SESSIONMANAGER
    // The session manager asks for the data before a logout, but also for a
    // mere checkpoint: store the book and keep running; a logout then ends
    // the program through the session manager.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!runMainCloseQuery([&manager] { return manager.allowsInteraction(); }))
            manager.cancel();
    });
#endif
    watchTermSignal();
}

Application::~Application() {
    if (termNotifier_) {
        ::sigaction(SIGTERM, &g_oldTermAction, nullptr);
        delete termNotifier_;
        ::close(g_termPipe[0]);
        ::close(g_termPipe[1]);
        g_termPipe[0] = g_termPipe[1] = -1;
    }
    destroyForms();
    if (g_application == this)
        g_application = nullptr;
}

Application& Application::instance() {
    return *g_application;
}

Application* Application::current() {
    return g_application;
}

void Application::setTitle(const QString& title) {
    // Not Qt's application display name: the window system would append it
    // to every window title, and each window is titled its caption alone.
    title_ = title;
}

void Application::setHelpFile(const QString& name) {
    helpFile_ = name;
}

void Application::helpContents() {
    const std::string dir = win::programDirectory();
    QString path;
    if (!helpFile_.isEmpty()) {
        if (auto found = win::findInDirectory(dir, helpFile_.toStdString()))
            path = QString::fromStdString(*found);
        else
            path = QString::fromStdString(dir) + QLatin1Char('/') + helpFile_;
    }
    helpViewer().showContents(path);
}

void Application::adoptForm(std::unique_ptr<Form> form) {
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->mainForm_ = true;
    }
    forms_.push_back(std::move(form));
}

void Application::destroyForms() {
    mainForm_ = nullptr;
    while (!forms_.empty())
        forms_.pop_back();
}

int Application::run() {
    mainForm_->show();
    mainForm_->activate();
    QApplication::exec();
    return 0;
}

void Application::watchTermSignal() {
    // Without the pipe SIGTERM keeps its default action.
    if (::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    termNotifier_ = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, this);
    connect(termNotifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(g_termPipe[0], bytes, sizeof bytes) > 0) {
        }
        endSession();
    });
    struct sigaction action = {};
    action.sa_handler = onTermSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_oldTermAction);
}

bool Application::endSession(const std::function<bool()>& askUser) {
    if (!runMainCloseQuery(askUser))
        return false;
    // Every message loop ends, a modal form's or box's too, so that nothing
    // waits for an answer.
    QCoreApplication::exit(0);
    return true;
}

bool Application::runMainCloseQuery(const std::function<bool()>& askUser) {
    if (mainForm_ && mainForm_->onCloseQuery) {
        bool canClose = true;
        std::exception_ptr failure;
        try {
            mainForm_->onCloseQuery(canClose);
        } catch (...) {
            canClose = false;
            failure = std::current_exception();
        }
        if (!canClose && askUser && askUser()) {
            if (failure)
                guard([&] { std::rethrow_exception(failure); });
            return false;
        }
    }
    return true;
}

namespace {

// The message of a failure: the class library's own German text; for a
// failure of the C++ library a German text as well, since its own is English.
QString failureMessage(const std::exception& e) {
    if (auto* error = dynamic_cast<const Error*>(&e))
        return error->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    return QStringLiteral("Interner Fehler (%1)").arg(QString::fromUtf8(e.what()));
}

} // namespace

QString Application::exceptionText(const std::exception& e) {
    QString message = failureMessage(e);
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return message;
}

void Application::showException(const std::exception& e) {
    win::MsgRequest request;
    request.owner = QApplication::activeWindow();
    request.caption = title_.isEmpty() ? programName() : title_;
    request.text = exceptionText(e);
    request.icon = win::MsgIcon::Stop;
    request.buttons = win::MsgButtons::Ok;
    request.okText = QStringLiteral("&OK");
    win::messageBox(request);
}

void showException(const std::exception& e) {
    if (g_application) {
        g_application->showException(e);
        return;
    }
    win::MsgRequest request;
    request.owner = QApplication::activeWindow();
    request.caption = programName();
    request.text = Application::exceptionText(e);
    request.icon = win::MsgIcon::Stop;
    request.okText = QStringLiteral("&OK");
    win::messageBox(request);
}

bool guard(const std::function<void()>& handler) {
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        showException(e);
    } catch (...) {
        showException(Error(QStringLiteral("Unbekannter Fehler")));
    }
    return false;
}

void showFatalException(const std::exception& e) {
    QString className = QStringLiteral("Exception");
    if (auto* error = dynamic_cast<const Error*>(&e))
        className = error->className();
    const QString message = failureMessage(e);
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
    win::showApplicationError(className, module, &e, message);
}

void setScreenCursor(ScreenCursor cursor) {
    if (cursor == g_cursor)
        return;
    if (g_cursor == ScreenCursor::HourGlass)
        QApplication::restoreOverrideCursor();
    if (cursor == ScreenCursor::HourGlass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    g_cursor = cursor;
}

ScreenCursor screenCursor() {
    return g_cursor;
}

} // namespace classlib
