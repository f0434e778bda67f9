// The tests of the target directory: what the alias tool's command line can
// carry, the drive, the free space and the directory, which is created on
// request. The process's current directory follows, as the installer's
// later steps rely on it. Plain C++, no widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace setup {

// The free space the installation needs on the target drive, in bytes.
inline constexpr uint64_t RequiredFreeSpace = 1100000;
// The longest target directory the alias tool takes, in bytes.
inline constexpr size_t MaxTargetDirBytes = 81;

// Why the alias tool's command line could not carry `targetDir` (a blank
// or a control character splits or ends it; the tool takes at most 81
// bytes), as the message to show; nullopt when it can.
std::optional<std::string> targetDirRefusal(const std::string& targetDir);

// The drive test: makes `targetDrive` (the first three characters of the
// target) the current directory. A drive letter and colon make that drive
// current (its root), failing when the drive is not mapped; with more
// behind them the installer changes into the whole text as a directory.
bool changeToTargetDrive(const std::string& targetDrive);

// The free space of the current directory's file system; nullopt when it
// cannot be asked.
std::optional<uint64_t> currentFreeSpace();

// Changes into the DOS or native directory `dir` (relative to the current
// one). False when it cannot be entered.
bool changeToDirectory(const std::string& dir);

// Creates `dir` (one level; its parent must exist). False on failure.
bool makeDirectory(const std::string& dir);

} // namespace setup
