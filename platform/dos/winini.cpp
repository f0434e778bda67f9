// WIN.INI reading: a small INI parser and the settings the programs take from it.
#include "dos/winini.h"
#include "dos/detail.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace win {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const char* blanks = " \t\r\n";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

} // namespace

namespace detail {

std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

} // namespace detail

IniFile IniFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

IniFile IniFile::parse(const std::string& text) {
    IniFile ini;
    std::string current;
    bool inSection = false;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            if (close == std::string::npos) {
                inSection = false; // a broken header: skip its keys
                continue;
            }
            current = lower(trim(line.substr(1, close - 1)));
            inSection = true;
            ini.data_[current];
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, eq));
        if (key.empty())
            continue;
        auto& entries = ini.data_[current];
        // The first of two equal keys counts, as with Windows.
        entries.emplace(lower(key), std::make_pair(key, trim(line.substr(eq + 1))));
    }
    return ini;
}

std::optional<std::string> IniFile::value(const std::string& section,
                                          const std::string& key) const {
    const auto s = data_.find(lower(section));
    if (s == data_.end())
        return std::nullopt;
    const auto k = s->second.find(lower(key));
    if (k == s->second.end())
        return std::nullopt;
    return k->second.second;
}

std::string IniFile::get(const std::string& section, const std::string& key,
                         const std::string& fallback) const {
    return value(section, key).value_or(fallback);
}

std::map<std::string, std::string> IniFile::section(const std::string& name) const {
    std::map<std::string, std::string> out;
    const auto s = data_.find(lower(name));
    if (s == data_.end())
        return out;
    for (const auto& [lowerKey, entry] : s->second)
        out.emplace(entry.first, entry.second);
    return out;
}

std::string userConfigDir() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return std::string(x) + "/folix";
    return detail::homeDir() + "/.config/folix";
}

std::string winIniPath() {
    if (const char* w = std::getenv("WININI"); w && *w)
        return w;
    return userConfigDir() + "/WIN.INI";
}

IniFile winIni() {
    return IniFile::load(winIniPath());
}

IntlSettings intlSettings(const IniFile& ini) {
    IntlSettings s;
    auto text = [&](const char* key, std::string& field) {
        if (auto v = ini.value("intl", key); v && !v->empty())
            field = *v;
    };
    auto character = [&](const char* key, char& field) {
        if (auto v = ini.value("intl", key); v && !v->empty())
            field = (*v)[0];
    };
    text("sShortDate", s.shortDate);
    character("sDate", s.dateSeparator);
    character("sDecimal", s.decimalSeparator);
    character("sThousand", s.thousandSeparator);
    text("sCurrency", s.currency);
    if (auto v = ini.value("intl", "iCurrDigits");
        v && v->size() == 1 && std::isdigit(static_cast<unsigned char>((*v)[0])))
        s.currencyDigits = (*v)[0] - '0';
    return s;
}

} // namespace win
