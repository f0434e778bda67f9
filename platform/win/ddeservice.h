// DDE servers by service name, reached in process: the stand-in for the
// DDE manager. "ProgMan" is the Program Manager stand-in unless a test puts
// another server in its place. Plain C++, no Qt.
#pragma once

#include <memory>
#include <string>

namespace win {

class DdeServer {
public:
    virtual ~DdeServer() = default;
    // Whether the server takes a conversation on `topic`.
    virtual bool acceptsTopic(const std::string& topic) = 0;
    // Carries out an execute text; false when the server refuses it.
    virtual bool execute(const std::string& topic, const std::string& command) = 0;
};

// The server of `service` (names compare without case); nullptr when none
// answers.
std::shared_ptr<DdeServer> findDdeServer(const std::string& service);

// Puts `server` in place for `service` (nullptr: none answers); returns the
// previous one. restoreDdeServers() brings back the standard set.
std::shared_ptr<DdeServer> setDdeServer(const std::string& service,
                                        std::shared_ptr<DdeServer> server);
void restoreDdeServers();

} // namespace win
