/*
 * Carries out a DDE execute text in two passes: the first turns the parsed commands into a list of
 * steps and refuses the text at the first bad one, the second writes the steps as menu files. The
 * current group lives only within one execute, so a text that adds items has to name its group
 * first.
 */
#include "win/progman.h"

#include "dos/dospath.h"
#include "dos/winini.h"
#include "win/progman_macro.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

bool sameName(const std::string& a, const char* b) {
    const std::string bs = b;
    // The lengths are compared first because std::equal reads as many characters from the second
    // string as the first one has.
    return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The test for a regular file is needed because directories usually carry the execute bit as well.
bool isProgram(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

bool ProgramManager::acceptsTopic(const std::string& topic) {
    return topic.empty() || sameName(topic, "ProgMan");
}

bool ProgramManager::execute(const std::string& topic, const std::string& command) {
    if (!acceptsTopic(topic))
        return false;
    const auto commands = parseMacro(command);
    if (!commands)
        return false;

    // Check the whole text first: nothing is written for a text that would
    // fail half-way through.
    const IniFile ini = winIni();
    struct Step {
        bool group;
        std::string name;
        MenuItem item;
    };
    // Steps keep the order of the text, and an item step carries the group that was current when
    // it was read.
    std::vector<Step> steps;
    bool haveGroup = false;
    std::string group;
    for (const MacroCommand& c : *commands) {
        if (sameName(c.name, "CreateGroup")) {
            // A second argument is accepted but not used.
            if (c.arguments.empty() || c.arguments.size() > 2 || c.arguments[0].empty())
                return false;
            group = c.arguments[0];
            haveGroup = true;
            steps.push_back({true, group, {}});
        } else if (sameName(c.name, "AddItem")) {
            if (!haveGroup || c.arguments.empty() || c.arguments[0].empty())
                return false;
            const auto file = resolveDosPath(c.arguments[0], ini);
            if (!file)
                return false;
            MenuItem item;
            item.file = *file;
            // A missing or empty title falls back to the last part of the resolved path:
            // /home/a/x.exe gives "x.exe".
            item.title = c.arguments.size() > 1 && !c.arguments[1].empty()
                             ? c.arguments[1]
                             : file->substr(file->find_last_of('/') + 1);
            item.program = isProgram(*file);
            // The lower bound of 1 keeps the root: for "/x.exe" the slash is at 0, and the result
            // is "/" instead of an empty string.
            item.workingDir = file->substr(0, std::max<size_t>(file->find_last_of('/'), 1));
            steps.push_back({false, group, item});
        } else {
            return false;
        }
    }

    const MenuDirectories dirs = dirs_ ? *dirs_ : MenuDirectories::fromEnvironment();
    for (const Step& step : steps) {
        const bool ok = step.group ? writeMenuGroup(step.name, dirs)
                                   : writeMenuItem(step.name, step.item, dirs);
        // Stops at the first failed write; steps already written stay in place.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace win
