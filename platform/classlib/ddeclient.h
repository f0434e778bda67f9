// The DDE client conversation: a link to one service and topic, over which
// execute texts go. In the automatic connect mode the owning form opens the
// link when it is created.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace win {
class DdeServer;
}

namespace classlib {

class DdeClientConv : public QObject {
    Q_OBJECT
public:
    explicit DdeClientConv(QObject* parent = nullptr);
    ~DdeClientConv() override;

    void setService(const QString& service) { service_ = service; }
    QString service() const { return service_; }
    void setTopic(const QString& topic) { topic_ = topic; }
    QString topic() const { return topic_; }

    // Opens the link to service and topic. True when it was opened now;
    // false when it was open already or no server answers (then service and
    // topic are emptied, so later opens do nothing and executes are refused).
    bool openLink();
    // Hands `macro` to the server on the open link. `waitFlg` false: the
    // caller does not wait for the server to finish. True when accepted.
    bool executeMacro(const std::string& macro, bool waitFlg);
    // Closes the link when open and empties service and topic.
    void closeLink();
    bool isLinkOpen() const { return server_ != nullptr; }

private:
    QString service_;
    QString topic_;
    std::shared_ptr<win::DdeServer> server_;
};

} // namespace classlib
