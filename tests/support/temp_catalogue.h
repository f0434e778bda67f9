// TempCatalogue: a catalogue of its own for one test.
//
//   folix::test::TempCatalogue cat;                 // empty tables
//   folix::test::TempCatalogue big({.books = 500}); // 500 generated books
//
// The constructor makes a temporary directory ROOT with
//   ROOT/WIN.INI    [IDAPI] CONFIGFILE01=ROOT/IDAPI.CFG, [Drives] C=ROOT
//   ROOT/DUDOZE/    the five tables, made by the code that makes the
//                   shipped ones (so C:\DUDOZE names this directory)
// and points the environment at it: WININI=ROOT/WIN.INI and
// XDG_CONFIG_HOME=ROOT/config. Unless told otherwise it registers the
// persistent alias "folix" for ROOT/DUDOZE through the engine (starting and
// stopping it around the add when it is not running). The destructor puts
// the environment back and removes ROOT.
//
// Nothing here uses Qt, so tests with and without Qt can use it. Failures
// to set up throw std::runtime_error.
#pragma once

#include <cstdint>
#include <string>

#include "engine/include/folixdb.h"

namespace folix::test {

class TempCatalogue {
public:
    struct Options {
        int books = 0;           // generated books (0: empty tables)
        uint32_t seed = 1;       // seed of the generated catalogue
        int unusedPerLookup = 0; // values no book uses, added to each lookup table
        int usedPerLookup = 0;   // > 0: values of each lookup table that the books use
        bool makeTables = true;  // false: an empty DUDOZE directory
        bool registerAlias = true;
        std::string alias = "folix";
    };

    TempCatalogue() : TempCatalogue(Options{}) {}
    explicit TempCatalogue(const Options& options);
    ~TempCatalogue();
    TempCatalogue(const TempCatalogue&) = delete;
    TempCatalogue& operator=(const TempCatalogue&) = delete;

    const std::string& root() const { return root_; }
    // The directory of the tables and of the alias.
    const std::string& tablesDir() const { return tables_; }
    // A file in the tables' directory.
    std::string table(const std::string& fileName) const { return tables_ + "/" + fileName; }
    std::string winIniPath() const { return root_ + "/WIN.INI"; }
    // The engine's alias configuration file.
    std::string configPath() const { return root_ + "/IDAPI.CFG"; }

    // Rewrites WIN.INI with `text` (the engine reads it afresh at each use).
    void writeWinIni(const std::string& text) const;

    // The environment record the programs pass to DBIINITFN, with the
    // default configuration file.
    static EngineEnvironment environment();

private:
    std::string root_;
    std::string tables_;
    std::string oldWinIni_, oldXdg_;
    bool hadWinIni_ = false, hadXdg_ = false;
};

// The number of rows of the table `file` of the alias "folix", through the
// running engine; -1 when the table cannot be opened.
int32_t recordCount(const char* file);

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes a whole file; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::string& content);

} // namespace folix::test
