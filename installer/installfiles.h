// The installed file set and its copy: the seventeen names in their order,
// the overwrite rules and the copy of one file with its date and time.
// Plain C++, no widgets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace setup {

// The seventeen files, each name with its leading backslash, in the order
// of the copy.
inline constexpr std::array<const char*, 17> InstallFileNames = {
    "\\AUTOR.DB",   "\\AUTOR.PX",  "\\FOLIX.EXE", "\\GEBIET.DB", "\\GEBIET.PX", "\\RAVIV.DB",
    "\\RAVIV.PX",   "\\REGAL.DB",  "\\REGAL.PX",  "\\VERLAG.DB", "\\VERLAG.PX", "\\SETUP.EXE",
    "\\README.WRI", "\\FOLIX.HLP", "\\RAVIV.XG0", "\\RAVIV.YG0", "\\VARNEL.EXE"};
inline constexpr int ProgramFileIndex = 2; // FOLIX.EXE
inline constexpr int ReadmeFileIndex = 12; // README.WRI

// Bytes per read and per buffer.
inline constexpr uint32_t CopyBufferSize = 8192;

enum class OverwriteMode { Always, IfOlder, Ask };

// A file that cannot be opened, created, read or written; the message
// names the file.
class CopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The source directory as the copy joins names to it: the roots A:\ and
// B:\ lose their backslash, every other value stays.
std::string copySourceDir(const std::string& sourceDir);

// `dir` followed by `name` (which begins with a backslash). A native
// directory ("/...") takes the name with a slash instead.
std::string joinFileName(const std::string& dir, const std::string& name);

// The native path of a DOS or native path, a relative one taken from the
// current directory; nullopt when its drive is not mapped.
std::optional<std::string> nativePathOf(const std::string& path);

// Whether a directory search for normal files finds `path`: an existing
// regular file (directories do not count).
bool normalFileExists(const std::string& path);

// What the copy does with one file.
enum class CopyDecision { Copy, Skip, Ask };
// `destStamp` and `sourceStamp` are DOS stamps (win::dosFileStamp; -1 for
// a missing file).
CopyDecision copyDecision(OverwriteMode mode, bool destExists, int32_t destStamp,
                          int32_t sourceStamp);

// The question asked for an existing file under OverwriteAsk.
std::string overwriteQuestion(const std::string& name);

// Copies `sourcePath` to `destPath` (DOS or native paths) through one
// buffer of CopyBufferSize bytes. The copy gets the source's permission
// bits and its time of last change. When both paths name the same file
// (the same directory typed again, another case, a link) nothing is done
// and false comes back. Throws CopyError: "Kann Datei %s nicht öffnen"
// (source), "Kann Datei %s nicht erstellen" (destination), or a read or
// write failure (a full disk); after a read or write failure the partial
// destination is removed.
bool copyOneFile(const std::string& sourcePath, const std::string& destPath);

} // namespace setup
