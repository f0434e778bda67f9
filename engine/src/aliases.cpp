/*
 * Turns the text of the alias configuration into Alias records and adds single entries to it.
 * loadAliases reads the file and leaves the judging to parseAliases, which puts each entry through
 * checkAliasName and directoryFromParams. appendAlias runs the same parser over a file with
 * content before it changes the text, so one that does not parse is reported and never written. No
 * state is kept between calls.
 */
#include "engine/src/aliases.h"

#include "engine/src/files.h"
#include "engine/src/text.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace fdb {

namespace {

constexpr const char* kSection = "[Aliases]";
constexpr const char* kHeader =
    "; Datenbank-Aliase der Folix-Datenbank-Engine, je Zeile NAME=PATH:Verzeichnis\n";
constexpr std::size_t kMaxConfig = 1 << 20;

// The bytes are taken as unsigned: in a signed char the bytes C3 BC of 'ü' would be negative, fall
// below 0x20 and count as control characters.
bool hasControl(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// The limit counts bytes, so an 'ü' uses two of the 255. Refusing control characters keeps out a
// line break, which would split the entry in the file.
Status checkDirectoryText(const std::string& dir) {
    if (dir.empty() || dir.size() > FDB_MAX_ALIAS_DIRECTORY || !isValidUtf8(dir) || hasControl(dir))
        return argumentError("'" + dir + "' ist kein gültiges Verzeichnis für einen Alias.");
    return Status::ok();
}

Status configError(const std::string& path, const std::string& why) {
    return Status::error(FDB_ERR_CONFIG, "Die Konfigurationsdatei '" + path +
                                             "' der Datenbank-Engine ist beschädigt (" + why +
                                             "). Sie wurde nicht verändert.");
}

// mkdir -p for the configuration's directory.
Status makeDirectories(const std::string& dir) {
    if (dir.empty() || dir == "/" || dir == ".")
        return Status::ok();
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0)
        return Status::ok();
    FDB_RETURN_IF_ERROR(makeDirectories(directoryOf(dir)));
    // EEXIST counts as success because another process may create the directory between the stat
    // and this call.
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
        return Status::error(FDB_ERR_IO,
                             "Das Verzeichnis '" + dir +
                                 "' kann nicht angelegt werden: " + std::strerror(errno));
    return Status::ok();
}

} // namespace

Status checkAliasName(const std::string& name) {
    // 512 bytes are 128 characters of four bytes each. The emptiness test has to come before
    // front() and back(), which need a character. '=', '[' and a leading ';' are refused because
    // parseAliases would split the line there or read it as a section or a comment.
    const bool ok = !name.empty() && name.size() <= 512 && isValidUtf8(name) &&
                    characterCount(name) <= FDB_MAX_ALIAS_NAME && !hasControl(name) &&
                    name.find_first_of("=[]") == std::string::npos && name.front() != ' ' &&
                    name.back() != ' ' && name.front() != ';';
    if (!ok)
        return argumentError("'" + name + "' ist kein gültiger Name für einen Alias.");
    return Status::ok();
}

Status directoryFromParams(const char* params, std::string* dir) {
    const std::string p = params ? params : "";
    // A null pointer becomes an empty text and fails here. "PATH:" alone passes and leaves an
    // empty directory, which checkDirectoryText refuses.
    if (p.compare(0, 5, "PATH:") != 0)
        return argumentError("Die Parameter des Alias müssen die Form PATH:Verzeichnis haben.");
    *dir = p.substr(5);
    return checkDirectoryText(*dir);
}

Status parseAliases(const std::string& text, const std::string& path, std::vector<Alias>* out) {
    // After an error *out still holds the entries read before the bad line.
    out->clear();
    if (!isValidUtf8(text))
        return configError(path, "kein Text");
    bool inSection = false;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "Zeile " + std::to_string(lineNo);
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == ';')
            continue;
        if (line[0] == '[') {
            if (!sameName(line, kSection) || inSection)
                return configError(path, where);
            inSection = true;
            continue;
        }
        // The first '=' divides the line, so a directory may contain more of them: BUCH=PATH:/a=b
        // gives eq = 4, the name BUCH and the directory /a=b.
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos)
            return configError(path, where);
        Alias a;
        a.name = line.substr(0, eq);
        std::string dir;
        if (!checkAliasName(a.name).isOk() ||
            !directoryFromParams(line.c_str() + eq + 1, &dir).isOk())
            return configError(path, where);
        a.directory = dir;
        for (const auto& other : *out)
            if (sameName(other.name, a.name))
                return configError(path, where + ": Alias doppelt");
        out->push_back(std::move(a));
    }
    return Status::ok();
}

Status loadAliases(const std::string& path, std::vector<Alias>* out) {
    std::string text;
    bool missing = false;
    Status s = readSmallFile(path, kMaxConfig, &text, &missing);
    if (!s.isOk())
        return Status::error(FDB_ERR_CONFIG, "Die Konfigurationsdatei '" + path +
                                                 "' der Datenbank-Engine kann nicht gelesen "
                                                 "werden (" +
                                                 s.message() + ").");
    if (missing) {
        out->clear();
        return Status::ok();
    }
    return parseAliases(text, path, out);
}

Status appendAlias(const std::string& path, const Alias& alias) {
    std::string text;
    bool missing = false;
    FDB_RETURN_IF_ERROR(readSmallFile(path, kMaxConfig, &text, &missing));
    if (missing || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        FDB_RETURN_IF_ERROR(makeDirectories(directoryOf(path)));
        text = std::string(kHeader) + kSection + "\n";
    } else {
        std::vector<Alias> existing;
        FDB_RETURN_IF_ERROR(parseAliases(text, path, &existing));
        // The text is not empty here, so back() is allowed. The added line break keeps the new
        // entry off the last line and lets each find in the loop below succeed.
        if (text.back() != '\n')
            text += '\n';
        // A file of comments alone parses without a section, and an entry added to it would be
        // refused at the next load.
        bool sectionSeen = false;
        for (std::size_t p = 0; p < text.size();) {
            std::size_t e = text.find('\n', p);
            std::string line = text.substr(p, e - p);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (sameName(line, kSection))
                sectionSeen = true;
            p = e + 1;
        }
        if (!sectionSeen)
            text += std::string(kSection) + "\n";
    }
    text += alias.name + "=PATH:" + alias.directory + "\n";
    return writeFileAtomically(path, text);
}

} // namespace fdb
