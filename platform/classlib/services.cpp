#include "classlib/services.h"

#include "classlib/conversions.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace classlib {

namespace {

class SystemClock : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
};

class QtClipboard : public ClipboardService {
public:
    bool hasText() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
};

// The help window: an HTML viewer opened at the top of the help file.
class HelpWindow : public HelpViewer {
public:
    void showContents(const QString& path) override {
        if (!window_) {
            window_ = new QDialog(nullptr, Qt::Window);
            window_->setAttribute(Qt::WA_DeleteOnClose, false);
            window_->resize(640, 480);
            auto* layout = new QVBoxLayout(window_);
            layout->setContentsMargins(0, 0, 0, 0);
            browser_ = new QTextBrowser(window_);
            browser_->setOpenExternalLinks(false);
            layout->addWidget(browser_);
        }
        window_->setWindowTitle(QStringLiteral("Hilfe"));
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
            browser_->setSearchPaths({QFileInfo(path).absolutePath()});
            browser_->setHtml(QString::fromUtf8(file.readAll()));
        } else {
            QString name = path.isEmpty() ? QStringLiteral("(unbekannt)") : path;
            browser_->setHtml(
                QStringLiteral("<p>Die Hilfedatei %1 konnte nicht geöffnet werden.</p>")
                    .arg(name.toHtmlEscaped()));
        }
        browser_->moveCursor(QTextCursor::Start);
        window_->show();
        window_->raise();
    }

private:
    QDialog* window_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

std::unique_ptr<Clock>& clockSlot() {
    static std::unique_ptr<Clock> slot;
    return slot;
}
std::unique_ptr<ClipboardService>& clipboardSlot() {
    static std::unique_ptr<ClipboardService> slot;
    return slot;
}
std::unique_ptr<HelpViewer>& helpSlot() {
    static std::unique_ptr<HelpViewer> slot;
    return slot;
}

} // namespace

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock) {
    auto old = std::move(clockSlot());
    clockSlot() = std::move(clock);
    return old;
}

QDate today() {
    if (!clockSlot())
        clockSlot() = std::make_unique<SystemClock>();
    return clockSlot()->today();
}

double todayNumber() {
    QDate d = today();
    return encodeDate(d.year(), d.month(), d.day());
}

std::unique_ptr<ClipboardService> setClipboardService(std::unique_ptr<ClipboardService> service) {
    auto old = std::move(clipboardSlot());
    clipboardSlot() = std::move(service);
    return old;
}

bool clipboardHasText() {
    if (!clipboardSlot())
        clipboardSlot() = std::make_unique<QtClipboard>();
    return clipboardSlot()->hasText();
}

std::unique_ptr<HelpViewer> setHelpViewer(std::unique_ptr<HelpViewer> viewer) {
    auto old = std::move(helpSlot());
    helpSlot() = std::move(viewer);
    return old;
}

HelpViewer& helpViewer() {
    if (!helpSlot())
        helpSlot() = std::make_unique<HelpWindow>();
    return *helpSlot();
}

} // namespace classlib
