// What tells, without reading a file, whether it changed: its device,
// inode, size and the times of its last change. File times are coarse (a
// clock tick; two seconds on FAT media), so two changes close together can
// leave the same stamp. A stamp therefore shows a file unchanged only when
// it was taken at least kSettleTime after the file's last change: a change
// after it then shows in the times.
#pragma once

#include <ctime>
#include <string>
#include <sys/stat.h>

namespace fdb {

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    timespec taken{}; // when the stamp was taken

    // The same file in the same state (the time of taking aside).
    bool sameAs(const FileStamp& other) const;
};

inline constexpr time_t kSettleTime = 2; // seconds

// The stamp of `path` now; exists is false when there is no such file.
FileStamp stampOf(const std::string& path);

// Whether `now`, a later stamp of the same path, shows the file unchanged
// since `then` was taken: the same state, and `then` taken late enough
// after the file's last change to have seen it.
bool unchangedSince(const FileStamp& then, const FileStamp& now);

} // namespace fdb
