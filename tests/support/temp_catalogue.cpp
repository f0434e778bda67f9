#include "tests/support/temp_catalogue.h"

#include "data/tables/folix_tables.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace folix::test {

namespace {

void setEnv(const char* name, const std::string& value, std::string* old, bool* had) {
    if (const char* v = std::getenv(name)) {
        *old = v;
        *had = true;
    }
    ::setenv(name, value.c_str(), 1);
}

void restoreEnv(const char* name, const std::string& old, bool had) {
    if (had)
        ::setenv(name, old.c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

EngineEnvironment TempCatalogue::environment() {
    EngineEnvironment env;
    std::memset(&env, 0, sizeof env);
    env.ForceLocalInit = 1;
    std::strcpy(env.ClientName, "Test");
    return env;
}

TempCatalogue::TempCatalogue(const Options& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "folix-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    root_ = pattern;
    tables_ = root_ + "/DUDOZE";
    std::filesystem::create_directories(tables_);
    std::filesystem::create_directories(root_ + "/config");
    writeWinIni("[IDAPI]\nCONFIGFILE01=" + configPath() + "\n\n[Drives]\nC=" + root_ + "\n");
    setEnv("WININI", winIniPath(), &oldWinIni_, &hadWinIni_);
    setEnv("XDG_CONFIG_HOME", root_ + "/config", &oldXdg_, &hadXdg_);

    if (options.makeTables) {
        fdb::Status s = folix::tables::makeTables(tables_, false);
        if (s.isOk() && options.books > 0) {
            folix::tables::CatalogueOptions c;
            c.books = options.books;
            c.seed = options.seed;
            c.unusedPerLookup = options.unusedPerLookup;
            c.usedPerLookup = options.usedPerLookup;
            s = folix::tables::fillCatalogue(tables_, c);
        }
        if (!s.isOk())
            throw std::runtime_error("cannot make the tables: " + s.message());
    }
    if (options.registerAlias) {
        const EngineEnvironment env = environment();
        int rc = DBIINITFN(FDB_INTERFACE_VERSION, &env);
        const bool started = rc == FDB_OK;
        if (!started && rc != FDB_ERR_STARTED)
            throw std::runtime_error(std::string("cannot start the engine: ") + fdb_errmsg());
        const std::string params = "PATH:" + tables_;
        rc = fdb_add_alias(0, options.alias.c_str(), nullptr, params.c_str(), 1);
        const std::string message = fdb_errmsg();
        if (started)
            DBIEXIT();
        if (rc != FDB_OK)
            throw std::runtime_error("cannot add the alias: " + message);
    }
}

TempCatalogue::~TempCatalogue() {
    restoreEnv("WININI", oldWinIni_, hadWinIni_);
    restoreEnv("XDG_CONFIG_HOME", oldXdg_, hadXdg_);
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
}

void TempCatalogue::writeWinIni(const std::string& text) const {
    writeFile(winIniPath(), text);
}

int32_t recordCount(const char* file) {
    fdb_table* t = nullptr;
    int32_t n = -1;
    if (fdb_table_open("folix", file, 1, &t) == FDB_OK)
        fdb_record_count(t, &n);
    fdb_table_close(t);
    return n;
}

} // namespace folix::test
