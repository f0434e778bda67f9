// DOS drives and paths mapped onto native directories.
#include "dos/dospath.h"

#include "dos/detail.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace win {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folds ASCII letters and the German umlauts, so that DOS names match
// whatever their case.
std::string foldCase(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xC3 && i + 1 < s.size()) {
            auto next = static_cast<unsigned char>(s[i + 1]);
            if (next == 0x84 || next == 0x96 || next == 0x9C) // Ä Ö Ü
                next = static_cast<unsigned char>(next + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(next);
            ++i;
            continue;
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// Splits at slashes and backslashes; empty and "." components drop out.
// nullopt when a component is "..".
std::optional<std::vector<std::string>> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() -> bool {
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!flush())
                return std::nullopt;
        } else {
            part += c;
        }
    }
    if (!flush())
        return std::nullopt;
    return parts;
}

} // namespace

std::optional<std::string> driveDirectory(char letter, const IniFile& ini) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper < 'A' || upper > 'Z')
        return std::nullopt;
    if (auto mapped = ini.value("Drives", std::string(1, upper)); mapped && !mapped->empty()) {
        if ((*mapped)[0] != '/')
            return std::nullopt;
        return withoutTrailingSlashes(*mapped);
    }
    if (upper == 'C')
        return withoutTrailingSlashes(detail::homeDir());
    return std::nullopt;
}

std::optional<std::string> findInDirectory(const std::string& dir, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    const std::string direct = join(dir, name);
    if (exists(direct))
        return direct;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return std::nullopt;
    const std::string wanted = foldCase(name);
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(d)) {
        if (foldCase(e->d_name) == wanted)
            matches.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (matches.empty())
        return std::nullopt;
    // Several names that differ only by case: take the same one every time.
    std::sort(matches.begin(), matches.end());
    return join(dir, matches.front());
}

std::optional<std::string> resolveDosPath(const std::string& path, const IniFile& ini,
                                          const std::string& base) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;

    std::string root;
    std::string rest;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        auto drive = driveDirectory(path[0], ini);
        if (!drive)
            return std::nullopt;
        root = *drive;
        rest = path.substr(2);
    } else if (path[0] == '/') {
        root = "/";
        rest = path;
    } else if (path[0] == '\\') {
        auto drive = driveDirectory('C', ini);
        if (!drive)
            return std::nullopt;
        root = *drive;
        rest = path;
    } else {
        if (base.empty() || base[0] != '/')
            return std::nullopt;
        root = withoutTrailingSlashes(base);
        rest = path;
    }

    auto parts = components(rest);
    if (!parts)
        return std::nullopt;
    std::string result = root;
    bool matching = true; // as long as the directories so far exist
    for (const auto& part : *parts) {
        if (matching && isDirectory(result)) {
            if (auto found = findInDirectory(result, part)) {
                result = *found;
                continue;
            }
        }
        matching = false;
        result = join(result, part);
    }
    return result;
}

std::string programDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path().string();
}

} // namespace win
