// The way back from a native directory to its DOS name: the drive whose
// directory holds it, then the path below with backslashes. Plain C++.
#pragma once

#include <string>

#include "dos/winini.h"

namespace win {

// The DOS name of the native absolute path `nativePath`: "C:\DUDOZE" for
// ~/DUDOZE when C: is the home directory, "C:\" for the drive's directory
// itself. Of several drives that hold the path, the one with the longest
// directory wins. A path on no mapped drive, or one with a backslash in a
// name (DOS could not write it), stays native.
std::string dosPathOf(const std::string& nativePath, const IniFile& ini);

// The process's current directory as a native path; empty when unknown.
std::string currentNativeDirectory();

} // namespace win
