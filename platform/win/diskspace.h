// Free disk space, with a replaceable probe so that tests can give any
// amount. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace win {

// The bytes free for an ordinary user on the file system that holds the
// native directory `nativeDir`; nullopt when it cannot be asked.
std::optional<uint64_t> freeDiskSpace(const std::string& nativeDir);

// Replaces the probe behind freeDiskSpace (tests); returns the previous one.
// An empty function restores the real one (statvfs).
using DiskSpaceProbe = std::function<std::optional<uint64_t>(const std::string& nativeDir)>;
DiskSpaceProbe setDiskSpaceProbe(DiskSpaceProbe probe);

} // namespace win
