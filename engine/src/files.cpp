/*
 * Reads and writes whole files through POSIX descriptors and splits paths at the last slash. A
 * write fills a temporary file beside the target and renames it over the path at the end, so a
 * reader finds either the old content or the full new one.
 */
#include "engine/src/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdb {

namespace {

// Takes its reason from errno, so call it before any clean-up that could change errno.
Status ioError(const std::string& what, const std::string& path) {
    return Status::error(FDB_ERR_IO, what + " '" + path + "': " + std::strerror(errno));
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    // write may take less than it is given: if 4096 of 10000 bytes went out, the next round sends
    // the remaining 5904 from offset 4096.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a" the slash is at 0, and the part before it would be empty, so the root is returned
    // by name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status writeFileAtomically(const std::string& path, const std::string& content) {
    const std::string dir = directoryOf(path);
    // The name extends the target's path because rename works only within one file system. mkstemp
    // replaces the X's in place, so temp then holds the real name.
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return ioError("Die Datei kann nicht angelegt werden", temp);

    mode_t mode = 0644;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is put back at once. With a umask of
        // 027, 0644 becomes 0640.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    // mkstemp creates the file for its owner alone, hence the fchmod. The fsync must come before
    // the rename, or a crash could leave the new name on content not yet on disk.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Status s = ioError("Die Datei kann nicht geschrieben werden", path);
        ::unlink(temp.c_str());
        return s;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Status::ok();
}

Status readSmallFile(const std::string& path, std::size_t limit, std::string* out, bool* missing) {
    *missing = false;
    out->clear();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) {
            *missing = true;
            return Status::ok();
        }
        return ioError("Die Datei kann nicht gelesen werden", path);
    }
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Status s = ioError("Die Datei kann nicht gelesen werden", path);
            ::close(fd);
            return s;
        }
        if (n == 0)
            break;
        out->append(buf, static_cast<std::size_t>(n));
        // Checked after each chunk, so a file of exactly `limit` bytes passes and memory use stays
        // within one buffer of the limit.
        if (out->size() > limit) {
            ::close(fd);
            return Status::error(FDB_ERR_IO, "Die Datei '" + path + "' ist zu groß.");
        }
    }
    ::close(fd);
    return Status::ok();
}

} // namespace fdb
