// maketables: writes the catalogue's tables into a directory.
//   maketables --out DIR [--replace] [--list FILE] [--books N] [--seed S] [--unused K]
//              [--used U]
// Without --books the tables stay empty (the shipped tables). --list FILE
// writes the names of the table files, one a line, into FILE: the one list
// of the shipped files that the build and the run script read. --used U makes
// the books use U values of each lookup table, --unused K adds K values
// that no book uses (a purge test: --books 32767 --used 1000 --unused 1000).
#include "data/tables/folix_tables.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: maketables --out DIR [--replace] [--list FILE] [--books N] [--seed S] "
                 "[--unused K] [--used U]\n");
    return 2;
}

bool number(const char* text, long min, long max, long* out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < min || v > max)
        return false;
    *out = v;
    return true;
}

// Writes the table file names into `path` through a temporary file, so that
// the list is whole or absent.
bool writeList(const std::string& path) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& name : folix::tables::fileNames())
            out << name << '\n';
        out.close();
        if (!out) {
            std::fprintf(stderr, "maketables: %s cannot be written\n", temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::fprintf(stderr, "maketables: %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, list;
    bool replace = false;
    long books = 0, seed = 1, unused = 0, used = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)
            out = argv[++i];
        else if (a == "--list" && hasValue)
            list = argv[++i];
        else if (a == "--replace")
            replace = true;
        else if (a == "--books" && hasValue && number(argv[i + 1], 0, 32767, &books))
            ++i;
        else if (a == "--seed" && hasValue && number(argv[i + 1], 0, 0xffffffffL, &seed))
            ++i;
        else if (a == "--unused" && hasValue && number(argv[i + 1], 0, 100000, &unused))
            ++i;
        else if (a == "--used" && hasValue && number(argv[i + 1], 1, 32767, &used))
            ++i;
        else
            return usage();
    }
    if (out.empty())
        return usage();
    fdb::Status s = folix::tables::makeTables(out, replace);
    if (s.isOk() && books > 0) {
        folix::tables::CatalogueOptions o;
        o.books = static_cast<int>(books);
        o.seed = static_cast<uint32_t>(seed);
        o.unusedPerLookup = static_cast<int>(unused);
        o.usedPerLookup = static_cast<int>(used);
        s = folix::tables::fillCatalogue(out, o);
    }
    if (!s.isOk()) {
        std::fprintf(stderr, "maketables: %s\n", s.message().c_str());
        return 1;
    }
    if (!list.empty() && !writeList(list))
        return 1;
    return 0;
}
