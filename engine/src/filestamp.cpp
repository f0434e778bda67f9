/*
 * Judges from two stat results whether a file can be taken as unchanged. stampOf records the
 * state, sameAs compares two of them, and unchangedSince also asks that the older stamp was taken
 * well after the last change.
 */
#include "engine/src/filestamp.h"

namespace fdb {

namespace {

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

bool FileStamp::sameAs(const FileStamp& other) const {
    if (exists != other.exists)
        return false;
    return !exists || (device == other.device && inode == other.inode && size == other.size &&
                       sameTime(modified, other.modified) && sameTime(changed, other.changed));
}

FileStamp stampOf(const std::string& path) {
    FileStamp s;
    // The clock is read before the file, so `taken` errs on the early side and a stamp does not
    // look more settled than it is.
    clock_gettime(CLOCK_REALTIME, &s.taken);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

bool unchangedSince(const FileStamp& then, const FileStamp& now) {
    if (!then.sameAs(now))
        return false;
    if (!then.exists)
        return true;
    // The later of the two times counts. For a change at 100.5 s, a stamp taken at 102.5 is still
    // too early, one at 102.6 is enough.
    const timespec& last = before(then.modified, then.changed) ? then.changed : then.modified;
    timespec settled = last;
    settled.tv_sec += kSettleTime;
    return before(settled, then.taken);
}

} // namespace fdb
