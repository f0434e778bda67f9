// Reading the companions of a table: finding them in the directory and
// parsing their key=value lines.
#include "engine/src/companions.h"

#include "engine/src/files.h"
#include "engine/src/text.h"

#include <algorithm>
#include <dirent.h>
#include <vector>

namespace fdb {

Status parseCompanion(const std::string& path, const std::set<std::string>& keys, Companion* out) {
    out->fileName = baseName(path);
    const std::string bad = "Die Indexdatei " + out->fileName + " ist beschädigt";
    std::string text;
    bool missing = false;
    FDB_RETURN_IF_ERROR(readSmallFile(path, 65536, &text, &missing));
    if (missing)
        return badTable("Die Indexdatei " + out->fileName + " fehlt.");
    if (!isValidUtf8(text))
        return badTable(bad + ".");
    bool magicSeen = false;
    for (std::string line : splitText(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (!magicSeen) {
            if (line != kCompanionMagic)
                return badTable(bad + " oder gehört zu keiner Tabelle dieses Programms.");
            magicSeen = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return badTable(bad + " (Zeile '" + line + "').");
        const std::string key = line.substr(0, eq);
        if (!keys.count(key))
            return badTable(bad + " (unbekannter Eintrag '" + key + "').");
        if (!out->values.emplace(key, line.substr(eq + 1)).second)
            return badTable(bad + " (Eintrag '" + key + "' doppelt).");
    }
    if (!magicSeen)
        return badTable(bad + " oder gehört zu keiner Tabelle dieses Programms.");
    for (const auto& k : keys)
        if (!out->values.count(k))
            return badTable(bad + " (Eintrag '" + k + "' fehlt).");
    return Status::ok();
}

// Secondary-index companions present in `dir` for `table`: n -> file name,
// one map for XGn and one for YGn.
void findSecondaryCompanions(const std::string& dir, const std::string& table,
                             std::map<int, std::string>* xg, std::map<int, std::string>* yg) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    const std::string prefix = asciiLower(table) + ".";
    for (const auto& name : names) {
        const std::string l = asciiLower(name);
        if (l.size() < prefix.size() + 3 || l.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string ext = l.substr(prefix.size());
        if ((ext[0] != 'x' && ext[0] != 'y') || ext[1] != 'g' || ext.size() > 5)
            continue;
        const std::string digits = ext.substr(2);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        auto& target = ext[0] == 'x' ? *xg : *yg;
        target.emplace(std::stoi(digits), name); // the first of names equal but for case
    }
}

} // namespace fdb
