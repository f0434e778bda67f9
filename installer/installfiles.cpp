/*
 * Decides whether an installed file is copied and carries out that copy on native descriptors.
 * Paths arrive in DOS or native form and are turned native just before use, while error messages
 * keep the form the caller gave. copyOneFile opens both ends, moves the data, then sets mode and
 * time, since a later write would change the time again, and syncs before it closes. Its own
 * failures leave it as CopyError.
 */
#include "installer/installfiles.h"

#include "dos/dospath.h"
#include "dos/winini.h"
#include "win/dosname.h"
#include "win/filestamp.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

namespace {

// Closes a descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false when the close reports a failure.
    bool close() {
        if (fd_ < 0)
            return true;
        const int rc = ::close(fd_);
        // Cleared even after a failed close, so the destructor cannot close the same number again.
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

std::string withFile(const char* pattern, const std::string& path) {
    std::string text = pattern;
    // The pattern must contain "%s": without it find gives npos and replace throws. Only the first
    // one is replaced, so a "%s" within the path stays.
    text.replace(text.find("%s"), 2, path);
    return text;
}

std::string writeFailure(const std::string& destPath, int error) {
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return withFile("Fehler beim Schreiben der Datei %s: Auf dem Ziellaufwerk ist nicht "
                        "genügend Speicher vorhanden",
                        destPath);
    return withFile("Fehler beim Schreiben der Datei %s", destPath);
}

bool writeAll(int fd, const char* data, size_t size, int& error) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC; // nothing written: the disk is full
            return false;
        }
        // write may take only part: of 8192 bytes it might accept 5000, and the next round offers
        // the remaining 3192 from that offset.
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string copySourceDir(const std::string& sourceDir) {
    // joinFileName appends names that start with a backslash, so "A:" gives "A:\AUTOR.DB" where
    // the full root would double it.
    if (sourceDir == "A:\\" || sourceDir == "B:\\")
        return sourceDir.substr(0, 2);
    return sourceDir;
}

std::string joinFileName(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir[0] == '/' && !name.empty() && name[0] == '\\')
        return (dir.back() == '/' ? dir : dir + "/") + name.substr(1);
    return dir + name;
}

std::optional<std::string> nativePathOf(const std::string& path) {
    return win::resolveDosPath(path, win::winIni(), win::currentNativeDirectory());
}

bool normalFileExists(const std::string& path) {
    const auto native = nativePathOf(path);
    struct stat st;
    return native && ::stat(native->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CopyDecision copyDecision(OverwriteMode mode, bool destExists, int32_t destStamp,
                          int32_t sourceStamp) {
    if (!destExists || mode == OverwriteMode::Always)
        return CopyDecision::Copy;
    // Equal stamps skip: only a strictly older destination is replaced.
    if (mode == OverwriteMode::IfOlder)
        return destStamp < sourceStamp ? CopyDecision::Copy : CopyDecision::Skip;
    return CopyDecision::Ask;
}

std::string overwriteQuestion(const std::string& name) {
    return "Die Datei " + name + " ist bereits vorhanden." +
           " Soll Setup diese Datei überschreiben ?";
}

bool copyOneFile(const std::string& sourcePath, const std::string& destPath) {
    const std::string openFailure = withFile("Kann Datei %s nicht öffnen", sourcePath);
    const std::string createFailure = withFile("Kann Datei %s nicht erstellen", destPath);

    const auto sourceNative = nativePathOf(sourcePath);
    if (!sourceNative)
        throw CopyError(openFailure);
    auto buffer = std::make_unique<char[]>(CopyBufferSize);
    Fd source(::open(sourceNative->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sourceStat;
    if (!source.valid() || ::fstat(source.get(), &sourceStat) != 0)
        throw CopyError(openFailure);

    const auto destNative = nativePathOf(destPath);
    if (!destNative)
        throw CopyError(createFailure);
    struct stat destStat;
    // Device and inode identify the file however its path is spelled, and the test has to precede
    // the open with O_TRUNC.
    if (::stat(destNative->c_str(), &destStat) == 0 && destStat.st_dev == sourceStat.st_dev &&
        destStat.st_ino == sourceStat.st_ino)
        return false; // the source itself: creating it would empty it

    const mode_t mode = sourceStat.st_mode & 0777;
    Fd dest(::open(destNative->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!dest.valid())
        throw CopyError(createFailure);

    // Ends every failure after the destination is open: it closes and removes the partial file,
    // then throws, so no call to it returns.
    auto fail = [&](const std::string& message) {
        dest.close();
        ::unlink(destNative->c_str());
        throw CopyError(message);
    };
    for (;;) {
        const ssize_t n = ::read(source.get(), buffer.get(), CopyBufferSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(withFile("Fehler beim Lesen der Datei %s", sourcePath));
        }
        int error = 0;
        if (n > 0 && !writeAll(dest.get(), buffer.get(), static_cast<size_t>(n), error))
            fail(writeFailure(destPath, error));
        // A short read ends the copy: 20000 bytes arrive as 8192, 8192 and 3616. A size of exactly
        // 16384 needs a third read that returns 0.
        if (static_cast<uint32_t>(n) < CopyBufferSize)
            break;
    }
    // An existing file keeps its old mode through the truncation: set it.
    if (::fchmod(dest.get(), mode) != 0 || !win::copyFileTime(source.get(), dest.get()))
        fail(withFile("Fehler beim Schreiben der Datei %s", destPath));
    // Errors the system held back, such as a full disk, can surface here while the copy can still
    // be reported as failed.
    if (::fsync(dest.get()) != 0) {
        const int error = errno;
        fail(writeFailure(destPath, error));
    }
    if (!dest.close()) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(destNative->c_str());
        throw CopyError(writeFailure(destPath, error));
    }
    return true;
}

} // namespace setup
