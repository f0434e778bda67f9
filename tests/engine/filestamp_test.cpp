// File stamps: a stamp shows a file unchanged only when nothing about it
// differs and it was taken long enough after the file's last change.
#include "engine/src/filestamp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fdb {
namespace {

// Device, inode and size are fixed and the nanoseconds are zero, so two stamps from here differ in
// their times alone unless a case alters another member.
FileStamp stamp(time_t modified, time_t changed, time_t taken) {
    FileStamp s;
    s.exists = true;
    s.device = 1;
    s.inode = 2;
    s.size = 100;
    s.modified = {modified, 0};
    s.changed = {changed, 0};
    s.taken = {taken, 0};
    return s;
}

TEST(FileStamp, UnchangedOnlyWhenSameAndSettled) {
    // Taken one second past the settle time after both file times. In the late inode case only the
    // changed time is recent, which is already enough to make the stamp unsettled.
    const FileStamp settled = stamp(1000, 1000, 1000 + kSettleTime + 1);
    FileStamp later = settled;
    // Only the moment of taking moves, so the first case holds only if that moment is left out of
    // the comparison.
    later.taken.tv_sec += 50;
    static const struct {
        const char* name;
        FileStamp then;
        FileStamp now;
        bool unchanged;
    } cases[] = {
        {"settled and same", settled, later, true},
        {"taken within the settle time", stamp(1000, 1000, 1001), later, false},
        {"changed (inode times) late", stamp(1000, 1000 + kSettleTime, 1000 + kSettleTime + 1),
         later, false},
        {"other size", settled,
         [&] {
             FileStamp s = later;
             s.size = 101;
             return s;
         }(),
         false},
        {"other inode", settled,
         [&] {
             FileStamp s = later;
             s.inode = 3;
             return s;
         }(),
         false},
        {"other time", settled,
         [&] {
             FileStamp s = later;
             s.modified.tv_nsec = 1;
             return s;
         }(),
         false},
        {"gone", settled, FileStamp{}, false},
        {"still missing", FileStamp{}, FileStamp{}, true},
        {"appeared", FileStamp{}, later, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unchangedSince(c.then, c.now), c.unchanged) << c.name;
}

TEST(FileStamp, OfARealFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "folix-filestamp-test.txt").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before its size is read.
    std::ofstream(path) << "eins";
    const FileStamp a = stampOf(path);
    EXPECT_TRUE(a.exists);
    EXPECT_EQ(a.size, 4);
    EXPECT_TRUE(a.sameAs(stampOf(path)));
    // The size grows from 4 to 14 bytes, so the stamps differ even if the file system's clock is
    // too coarse to separate the two writes.
    std::ofstream(path) << "zweiundzwanzig";
    EXPECT_FALSE(a.sameAs(stampOf(path)));
    std::remove(path.c_str());
    EXPECT_FALSE(stampOf(path).exists);
}

} // namespace
} // namespace fdb
