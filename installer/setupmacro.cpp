/*
 * Builds the two texts the wizard's last page hands to other programs, both from the target
 * directory the user typed. Nothing is sent here; the caller does that.
 */
#include "installer/setupmacro.h"

#include "installer/installfiles.h"
#include "win/progman_macro.h"

namespace setup {

size_t characterCount(const std::string& text) {
    size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character, so "ä" (C3 A4) counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::optional<std::string> programGroupMacro(const std::string& groupName,
                                             const std::string& targetDir) {
    // The file names bring their own backslash: "C:\FOLIX" gives "C:\FOLIX\FOLIX.EXE".
    const std::string program = targetDir + InstallFileNames[ProgramFileIndex];
    const std::string readme = targetDir + InstallFileNames[ReadmeFileIndex];
    const std::string text = "[CreateGroup(" + win::quoteMacroArgument(groupName) + ")]\r\n" +
                             "[AddItem(" + win::quoteMacroArgument(program) + ", Folixana)]\r\n" +
                             "[AddItem(" + win::quoteMacroArgument(readme) + ", Readme)]\r\n";
    // Exactly 255 still passes; the CR LF pairs and the quoting count too.
    if (characterCount(text) > MaxMacroLength)
        return std::nullopt;
    return text;
}

AliasToolCommand aliasToolCommand(const std::string& targetDir) {
    AliasToolCommand command;
    command.program = "Varnel.Exe";
    command.commandLine = command.program + " " + targetDir + " folix";
    command.arguments = {targetDir, "folix"};
    return command;
}

} // namespace setup
