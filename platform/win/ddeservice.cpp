#include "win/ddeservice.h"

#include "win/progman.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace win {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<DdeServer>> servers;
    Registry() { reset(); }
    void reset() {
        servers.clear();
        servers["progman"] = std::make_shared<ProgramManager>();
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::shared_ptr<DdeServer> findDdeServer(const std::string& service) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.servers.find(lower(service));
    return it == r.servers.end() ? nullptr : it->second;
}

std::shared_ptr<DdeServer> setDdeServer(const std::string& service,
                                        std::shared_ptr<DdeServer> server) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.servers[lower(service)];
    auto previous = std::move(slot);
    slot = std::move(server);
    return previous;
}

void restoreDdeServers() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.reset();
}

} // namespace win
