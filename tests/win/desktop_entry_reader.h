// Reads desktop entry files back as a desktop would: the keys of the
// [Desktop Entry] group with their string escapes undone, and an Exec line
// split into its argument vector with its quoting undone.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace desktop_test {

inline std::string unescapeValue(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// The keys of the [Desktop Entry] group, values unescaped.
inline std::map<std::string, std::string> readEntry(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos)
            keys[line.substr(0, eq)] = unescapeValue(line.substr(eq + 1));
    }
    return keys;
}

// Splits an (unescaped) Exec value into arguments; nullopt when its quoting
// is broken.
inline std::optional<std::vector<std::string>> splitExec(const std::string& exec) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && exec[i] == ' ')
            ++i;
        if (i == exec.size())
            break;
        std::string arg;
        if (exec[i] == '"') {
            ++i;
            for (;;) {
                if (i == exec.size())
                    return std::nullopt;
                const char c = exec[i++];
                if (c == '"')
                    break;
                if (c == '\\' && i < exec.size())
                    arg += exec[i++];
                else if (c == '%' && i < exec.size() && exec[i] == '%')
                    arg += exec[i++];
                else
                    arg += c;
            }
        } else {
            while (i < exec.size() && exec[i] != ' ') {
                const char c = exec[i++];
                if (c == '%' && i < exec.size() && exec[i] == '%')
                    arg += exec[i++];
                else
                    arg += c;
            }
        }
        args.push_back(arg);
    }
    return args;
}

// Runs a command and gives its exit code (and output into `output`).
inline int runTool(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace desktop_test
