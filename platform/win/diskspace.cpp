/*
 * Answers free-space queries through one process-wide, exchangeable function that starts out as
 * the statvfs query.
 */
#include "win/diskspace.h"

#include <sys/statvfs.h>

namespace win {

namespace {

std::optional<uint64_t> statvfsFree(const std::string& nativeDir) {
    struct statvfs st;
    if (::statvfs(nativeDir.c_str(), &st) != 0)
        return std::nullopt;
    // f_bavail leaves out blocks reserved for the superuser, and f_frsize is its unit. Both are
    // widened before multiplying so that large file systems do not overflow 32 bits.
    return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

DiskSpaceProbe& probe() {
    static DiskSpaceProbe current = statvfsFree;
    return current;
}

} // namespace

std::optional<uint64_t> freeDiskSpace(const std::string& nativeDir) {
    return probe()(nativeDir);
}

DiskSpaceProbe setDiskSpaceProbe(DiskSpaceProbe replacement) {
    DiskSpaceProbe previous = std::move(probe());
    probe() = replacement ? std::move(replacement) : DiskSpaceProbe(statvfsFree);
    return previous;
}

} // namespace win
