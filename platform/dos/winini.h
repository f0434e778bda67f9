// WIN.INI: the Windows settings file the programs read. Plain C++, no Qt, so
// that the engine can use it as well.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace win {

// One INI file: sections of key=value lines; names compare without case.
class IniFile {
public:
    // Reads `path`. A missing or unreadable file gives an empty IniFile.
    static IniFile load(const std::string& path);
    // Parses INI text: [section], key=value, ';' comments, blank lines.
    static IniFile parse(const std::string& text);

    // The value, trimmed of surrounding blanks; nullopt when absent.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // The value, or `fallback` when absent.
    std::string get(const std::string& section, const std::string& key,
                    const std::string& fallback = {}) const;
    // All keys of a section in file order, as written.
    std::map<std::string, std::string> section(const std::string& name) const;

private:
    // lower-case section -> lower-case key -> (key as written, value)
    std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> data_;
};

// The user's configuration directory: $XDG_CONFIG_HOME/folix, else
// ~/.config/folix.
std::string userConfigDir();

// Path of WIN.INI: $WININI when set, else userConfigDir() + "/WIN.INI".
std::string winIniPath();

// WIN.INI as it is now (read afresh on every call).
IniFile winIni();

// The section "intl" with the German Windows defaults for absent keys.
struct IntlSettings {
    std::string shortDate = "dd.MM.yyyy"; // sShortDate
    char dateSeparator = '.';             // sDate
    char decimalSeparator = ',';          // sDecimal
    char thousandSeparator = '.';         // sThousand
    int currencyDigits = 2;               // iCurrDigits
    std::string currency = "DM";          // sCurrency
};
IntlSettings intlSettings(const IniFile& ini);

} // namespace win
