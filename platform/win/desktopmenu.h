// Menu entries of the freedesktop desktop: a program group becomes a
// submenu of the applications menu (one .directory file, one .menu file in
// applications-merged) and each of its items one .desktop file. Every file
// name comes from a hash of the group's name (and the item's title), never
// from the names themselves, so no name can reach a path outside the menu
// directories or over another program's entries. Every file is written
// atomically (temporary file, fsync, rename). Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

namespace win {

// The directories under which the entries go.
struct MenuDirectories {
    std::string dataHome;   // $XDG_DATA_HOME, else ~/.local/share
    std::string configHome; // $XDG_CONFIG_HOME, else ~/.config

    static MenuDirectories fromEnvironment();
    std::string applications() const { return dataHome + "/applications"; }
    std::string directories() const { return dataHome + "/desktop-directories"; }
    std::string mergedMenus() const { return configHome + "/menus/applications-merged"; }
};

// One item of a group.
struct MenuItem {
    std::string title;      // shown in the menu
    std::string file;       // native path of the program or document
    bool program = false;   // true: run `file`; false: open it with xdg-open
    std::string workingDir; // native directory the item starts in
};

// The files of the group `groupName`.
struct MenuGroupFiles {
    std::string directoryFile; // the .directory file
    std::string menuFile;      // the .menu file
    // The .desktop file of an item of this group titled `title`.
    std::string itemFile(const std::string& title) const;
    std::string itemPrefix; // every item file of the group begins with this
    std::string applicationsDir;
};
MenuGroupFiles menuGroupFiles(const std::string& groupName, const MenuDirectories& dirs);

// Writes (or rewrites) the group's .directory file and its .menu file; the
// menu lists every item file of the group present. False on any failure.
bool writeMenuGroup(const std::string& groupName, const MenuDirectories& dirs);
// Writes the item's .desktop file into the group, then the group's .menu
// file anew. False on any failure.
bool writeMenuItem(const std::string& groupName, const MenuItem& item, const MenuDirectories& dirs);

// A value of type string or localestring as a desktop file writes it:
// backslash, line break, tab and carriage return escaped, a leading blank
// as \s.
std::string desktopEntryValue(const std::string& text);
// One argument of an Exec line: quoted when it holds a reserved character,
// with `"`, `` ` ``, `$` and `\` escaped inside the quotes, `%` doubled.
// The result is then written as a string value (desktopEntryValue).
std::string desktopExecArgument(const std::string& argument);

// Writes `content` to `path` atomically, creating missing parent
// directories (mode 0700). False (errno set) on failure.
bool writeFileAtomically(const std::string& path, const std::string& content);

} // namespace win
