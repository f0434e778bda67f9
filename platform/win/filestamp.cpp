/*
 * Packs a local time into the 32-bit DOS stamp, reads that stamp for a path, and copies
 * modification times between open files.
 */
#include "win/filestamp.h"

#include <ctime>
#include <sys/stat.h>

namespace win {

int32_t dosStampOfTime(int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!::localtime_r(&t, &local) || local.tm_year < 80)
        return (1 << 21) | (1 << 16); // 1 January 1980, 00:00:00
    // Seven bits hold the years 1980 to 2107. From 2044 on the top bit is set and the stamp is
    // negative, yet it never equals -1, since the month field stays at 12 or below.
    const uint32_t year = static_cast<uint32_t>(local.tm_year - 80) & 0x7F;
    const uint32_t date = (year << 9) | (static_cast<uint32_t>(local.tm_mon + 1) << 5) |
                          static_cast<uint32_t>(local.tm_mday);
    const uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                          (static_cast<uint32_t>(local.tm_min) << 5) |
                          (static_cast<uint32_t>(local.tm_sec > 59 ? 59 : local.tm_sec) / 2);
    return static_cast<int32_t>((date << 16) | time);
}

int32_t dosFileStamp(const std::string& nativePath) {
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0)
        return -1;
    return dosStampOfTime(st.st_mtim.tv_sec);
}

bool copyFileTime(int sourceFd, int fd) {
    struct stat st;
    if (::fstat(sourceFd, &st) != 0)
        return false;
    // UTIME_OMIT leaves the target's access time as it is.
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    return ::futimens(fd, times) == 0;
}

} // namespace win
