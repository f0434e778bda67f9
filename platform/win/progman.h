// The Program Manager stand-in: takes DDE execute texts on the empty topic
// and turns the commands CreateGroup and AddItem into freedesktop menu
// entries (desktopmenu.h). Plain C++, no Qt.
//
//  - [CreateGroup(name)] creates (or opens) the group and makes it the
//    current group;
//  - [AddItem(file, title)] adds an item to the current group. `file` is a
//    DOS or native path naming one file (no arguments behind it): a program
//    runs directly, any other file opens with the desktop's handler
//    (xdg-open). The item starts in the file's directory. Without a title
//    the file's name is taken.
// A text that does not parse, another command, a missing argument, an
// AddItem without a group or a file that cannot be written refuses the
// execute (the text is checked whole before anything is written).
#pragma once

#include "win/ddeservice.h"
#include "win/desktopmenu.h"

#include <optional>

namespace win {

class ProgramManager : public DdeServer {
public:
    // Writes under `dirs`; without, under the XDG directories of the
    // environment at each execute.
    ProgramManager() = default;
    explicit ProgramManager(MenuDirectories dirs) : dirs_(std::move(dirs)) {}

    bool acceptsTopic(const std::string& topic) override;
    bool execute(const std::string& topic, const std::string& command) override;

private:
    std::optional<MenuDirectories> dirs_;
};

} // namespace win
