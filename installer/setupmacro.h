// The texts that leave the installer: the Program Manager macro for the
// program group and the alias tool's command line. Plain C++, no widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace setup {

// The longest macro text, in characters.
inline constexpr size_t MaxMacroLength = 255;

// The three macro lines for the group `groupName` and the programs in
// `targetDir`, each ended by CR LF; every value is quoted so that it stays
// one argument. nullopt when the text would be longer than MaxMacroLength
// (a macro is never cut).
std::optional<std::string> programGroupMacro(const std::string& groupName,
                                             const std::string& targetDir);

// The number of characters of a UTF-8 text.
size_t characterCount(const std::string& text);

// The alias tool's start: its command line "Varnel.Exe " + targetDir +
// " folix", and the same split into the program's name and arguments.
struct AliasToolCommand {
    std::string commandLine;
    std::string program;
    std::vector<std::string> arguments;
};
AliasToolCommand aliasToolCommand(const std::string& targetDir);

} // namespace setup
