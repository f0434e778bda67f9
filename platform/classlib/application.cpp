#include "classlib/application.h"

#include "classlib/errors.h"
#include "classlib/form.h"
#include "classlib/services.h"

#include "dospath.h"
#include "engine_loader.h"
#include "msgbox.h"

#include <QApplication>
#include <QFileInfo>

namespace classlib {

namespace {

Application* g_application = nullptr;
ScreenCursor g_cursor = ScreenCursor::Default;

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

Application::Application() {
    g_application = this;
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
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
    title_ = title;
    QApplication::setApplicationDisplayName(title);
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

QString Application::exceptionText(const std::exception& e) {
    QString message;
    if (auto* error = dynamic_cast<const Error*>(&e))
        message = error->message();
    else
        message = QString::fromUtf8(e.what());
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
    QString message;
    if (auto* error = dynamic_cast<const Error*>(&e)) {
        className = error->className();
        message = error->message();
    } else {
        message = QString::fromUtf8(e.what());
    }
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
