// DOS drives and paths on Linux. A drive letter maps to a directory: C: is
// the user's home directory unless WIN.INI says otherwise; further letters
// come from the WIN.INI section "Drives" (e.g. "D=/media/data"). Backslashes
// and slashes both separate; each existing component is found whatever the
// case of its name. Plain C++, no Qt.
#pragma once

#include <optional>
#include <string>

#include "dos/winini.h"

namespace win {

// The native directory of drive `letter` (A..Z, any case); nullopt when the
// drive is not mapped.
std::optional<std::string> driveDirectory(char letter, const IniFile& ini);

// Turns `path` into a native absolute path. Accepted: "C:\DIR\FILE",
// "C:DIR" (taken from the drive's root), "\DIR" (drive C:), a native absolute
// path "/...", and a relative path (against `base`, native, when given; else
// refused). Components that exist are matched without case; those that do
// not exist are kept as written. nullopt when the drive is not mapped or the
// path is not usable (empty, "..", a NUL).
std::optional<std::string> resolveDosPath(const std::string& path, const IniFile& ini,
                                          const std::string& base = {});

// Finds `name` inside the native directory `dir` whatever its case;
// nullopt when nothing matches.
std::optional<std::string> findInDirectory(const std::string& dir, const std::string& name);

// The directory of the running program (from /proc/self/exe); empty when
// it cannot be read.
std::string programDirectory();

} // namespace win
