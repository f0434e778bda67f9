// The alias configuration: a text file of lines NAME=PATH:directory under
// the section [Aliases]; ';' starts a comment. Alias names compare without
// case. The engine never rewrites a file that it cannot read as such.
#pragma once

#include <string>
#include <vector>

#include "engine/src/status.h"

namespace fdb {

struct Alias {
    std::string name;
    std::string directory; // as given: a DOS path (C:\DUDOZE) or a native one
};

// FDB_ERR_ARGUMENT unless `name` can be an alias name: 1 to 128 characters
// of UTF-8, no control characters, none of "=[]", no blank at either end.
Status checkAliasName(const std::string& name);

// The directory of a parameter text "PATH:dir"; FDB_ERR_ARGUMENT for any
// other text or an unusable directory text.
Status directoryFromParams(const char* params, std::string* dir);

// Reads the configuration file. A missing file holds no aliases; an
// unreadable or damaged one gives FDB_ERR_CONFIG.
Status loadAliases(const std::string& path, std::vector<Alias>* out);

// Adds `alias` to the file (creating it and its directory when missing),
// written atomically; the lines already there stay as they are.
// REQUIRES: the file reads (loadAliases) and holds no alias of that name.
Status appendAlias(const std::string& path, const Alias& alias);

// The parsing behind loadAliases, for tests: `text` is the file's content.
Status parseAliases(const std::string& text, const std::string& path, std::vector<Alias>* out);

} // namespace fdb
