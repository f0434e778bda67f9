/*
 * Turns a group name or menu item into file paths and file text, then writes them out as desktop
 * menu files. Group and item writes both start from menuGroupFiles(), which derives the paths from
 * hashes, and both end in writeMenuFile(), which rebuilds the .menu file from the item files found
 * on disk. The directory listing is therefore the only record of a group's items, and an item file
 * must be in place before the menu is rebuilt. Output goes through writeFileAtomically(), which
 * creates missing directories first.
 */
#include "win/desktopmenu.h"

#include "dos/detail.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

// FNV-1a, 64 bits, as 16 hexadecimal digits.
std::string hashName(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    // The bytes are taken as unsigned, so UTF-8 bytes from 0x80 up are not sign-extended into the
    // upper bits of the hash. File names depend on this result: a changed hash would no longer
    // find the entries already on disk.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    // Sixteen digits and the terminating zero; %016llx pads with leading zeros, so the length
    // never varies.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

// Begins the stem of a group's files, and through it the names of its item files.
const char* const Vendor = "folixana-";

// A relative or empty value counts as unset, as the XDG base directory rules ask.
std::string environmentDir(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    if (value && value[0] == '/')
        return value;
    return fallback;
}

// Works like mkdir -p by recursion: for "/a/b" it first makes "/a", whose only slash is at
// position 0 and so ends the recursion. An existing path succeeds only if it is a directory.
bool makeDirectories(const std::string& dir) {
    if (dir.empty())
        return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(dir.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may have made the directory since the stat
    // above.
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Finds the group's items by name alone: the group's prefix in front and ".desktop" (8 characters)
// at the end. A directory that cannot be opened gives an empty list, so a group can be written
// before its first item.
std::vector<std::string> itemFilesOf(const MenuGroupFiles& files) {
    std::vector<std::string> names;
    DIR* d = ::opendir(files.applicationsDir.c_str());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, files.itemPrefix.size(), files.itemPrefix) == 0 && name.size() > 8 &&
            name.compare(name.size() - 8, 8, ".desktop") == 0)
            names.push_back(name);
    }
    ::closedir(d);
    // readdir gives no particular order; sorting makes the same set of files produce the same menu
    // text.
    std::sort(names.begin(), names.end());
    return names;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Builds the .menu file from the present directory listing. The submenu's name is the hashed stem,
// so the group's own name, which may hold markup characters, stays out of the XML; the title shown
// comes from the .directory file that is referred to here.
bool writeMenuFile(const MenuGroupFiles& files) {
    const std::string menuName = baseName(files.directoryFile);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                      "<Menu>\n"
                      "  <Name>Applications</Name>\n"
                      "  <Menu>\n"
                      "    <Name>" +
                      menuName.substr(0, menuName.size() - 10) +
                      "</Name>\n"
                      "    <Directory>" +
                      menuName +
                      "</Directory>\n"
                      "    <Include>\n";
    for (const std::string& item : itemFilesOf(files))
        xml += "      <Filename>" + item + "</Filename>\n";
    xml += "    </Include>\n"
           "  </Menu>\n"
           "</Menu>\n";
    return writeFileAtomically(files.menuFile, xml);
}

} // namespace

MenuDirectories MenuDirectories::fromEnvironment() {
    const std::string home = detail::homeDir();
    // With "/" as home the base becomes empty, giving "/.local/share" rather than
    // "//.local/share".
    const std::string base = home == "/" ? "" : home;
    return {environmentDir("XDG_DATA_HOME", base + "/.local/share"),
            environmentDir("XDG_CONFIG_HOME", base + "/.config")};
}

// The same title in the same group always gives the same file, so writing an item again replaces
// it instead of adding a second one.
std::string MenuGroupFiles::itemFile(const std::string& title) const {
    return applicationsDir + "/" + itemPrefix + hashName(title) + ".desktop";
}

MenuGroupFiles menuGroupFiles(const std::string& groupName, const MenuDirectories& dirs) {
    const std::string stem = Vendor + hashName(groupName);
    MenuGroupFiles files;
    files.directoryFile = dirs.directories() + "/" + stem + ".directory";
    files.menuFile = dirs.mergedMenus() + "/" + stem + ".menu";
    files.itemPrefix = stem + "-";
    files.applicationsDir = dirs.applications();
    return files;
}

std::string desktopEntryValue(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            // Only a blank at the very start needs the escape, since readers drop blanks after the
            // equals sign.
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            // Other control characters have no escape; a blank stands in.
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        }
    }
    return out;
}

// Handles the quoting of the Exec line only. For example, /a b/50% becomes "/a b/50%%" with the
// quotes included. An empty argument is quoted too, or it would vanish from the command line.
std::string desktopExecArgument(const std::string& argument) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quote = argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (char c : argument) {
        if (c == '%')
            out += "%%";
        else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += std::string("\\") + c;
        else
            out += c;
    }
    if (quote)
        out += '"';
    return out;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || !makeDirectories(path.substr(0, slash)))
        return false;
    // The temporary file lies in the target's own directory because rename cannot cross file
    // systems. Its leading dot and random ending also keep itemFilesOf() from listing it.
    std::string temp = path.substr(0, slash + 1) + "." + baseName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file readable by its owner only.
    bool ok = ::fchmod(fd, 0644) == 0;
    size_t done = 0;
    // write may take only part of the data, so the loop goes on from `done`; an interrupted call
    // is repeated, and a result of 0 counts as failure rather than looping for ever.
    while (ok && done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is closed even after an earlier
    // failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // unlink may overwrite errno, which the caller needs for the original failure.
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
    }
    return ok;
}

bool writeMenuGroup(const std::string& groupName, const MenuDirectories& dirs) {
    const MenuGroupFiles files = menuGroupFiles(groupName, dirs);
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Directory\n"
                              "Name=" +
                              desktopEntryValue(groupName) + "\n";
    return writeFileAtomically(files.directoryFile, entry) && writeMenuFile(files);
}

bool writeMenuItem(const std::string& groupName, const MenuItem& item,
                   const MenuDirectories& dirs) {
    const MenuGroupFiles files = menuGroupFiles(groupName, dirs);
    // Two layers of escaping apply in this order: first the argument quoting, then the string
    // escaping of the whole line below. A `$` thus becomes `\$` here and `\\$` in the file.
    std::string exec = item.program ? desktopExecArgument(item.file)
                                    : "xdg-open " + desktopExecArgument(item.file);
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=" +
                        desktopEntryValue(item.title) +
                        "\n"
                        "Exec=" +
                        desktopEntryValue(exec) + "\n";
    if (!item.workingDir.empty())
        entry += "Path=" + desktopEntryValue(item.workingDir) + "\n";
    // The item file comes first, because writeMenuFile() lists only what is already in the
    // directory.
    return writeFileAtomically(files.itemFile(item.title), entry) && writeMenuFile(files);
}

} // namespace win
