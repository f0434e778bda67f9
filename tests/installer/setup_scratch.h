// A scratch world for the installer's tests: a temporary directory ROOT with
//   ROOT/home     the home directory, so drive C: (C:\DUDOZE is ROOT/home/DUDOZE)
//   ROOT/WIN.INI  the settings file (WININI points at it)
//   ROOT/data, ROOT/config   XDG_DATA_HOME and XDG_CONFIG_HOME
// The constructor points the environment at it and remembers the current
// directory; the destructor puts both back and removes ROOT.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace setup_test {

class ScratchWorld {
public:
    explicit ScratchWorld(const std::string& winIni = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "folix-setup-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/home");
        char* cwd = ::getcwd(nullptr, 0);
        oldCwd_ = cwd ? cwd : "/";
        std::free(cwd);
        for (const char* name : {"HOME", "WININI", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("WININI", (root_ + "/WIN.INI").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        writeWinIni(winIni);
    }
    ~ScratchWorld() {
        if (::chdir(oldCwd_.c_str()) != 0)
            std::abort();
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchWorld(const ScratchWorld&) = delete;
    ScratchWorld& operator=(const ScratchWorld&) = delete;

    const std::string& root() const { return root_; }
    std::string home() const { return root_ + "/home"; }
    std::string data() const { return root_ + "/data"; }
    std::string config() const { return root_ + "/config"; }
    void writeWinIni(const std::string& text) const {
        std::ofstream(root_ + "/WIN.INI", std::ios::binary) << text;
    }

private:
    std::string root_;
    std::string oldCwd_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Writes `content` to `path`, creating its directory.
inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file below `dir`, as paths relative to it.
inline std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() || e.is_symlink())
            files.push_back(std::filesystem::relative(e.path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace setup_test
