// File stamps: the date and time of a file's last change, as DOS keeps
// them (two-second steps, local time), and copying them from file to file.
// Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <string>

namespace win {

// The DOS date and time of `nativePath`'s last change as one signed 32-bit
// number, the date in the upper half (bits: year-1980, month, day | hour,
// minute, second/2). -1 when the file is not found. Times before 1980 give
// the stamp of 1 January 1980.
int32_t dosFileStamp(const std::string& nativePath);

// The DOS stamp of a time in seconds since the epoch (local time).
int32_t dosStampOfTime(int64_t secondsSinceEpoch);

// Gives the open file `fd` the last-change time of the open file
// `sourceFd`, to the nanosecond. False (errno set) on failure.
bool copyFileTime(int sourceFd, int fd);

} // namespace win
