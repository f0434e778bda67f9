// Small file helpers of the engine.
#pragma once

#include <string>

#include "engine/src/status.h"

namespace fdb {

// Replaces `path` with `content` so that no crash leaves it torn: a
// temporary file in the same directory, fsync, rename, fsync of the
// directory. The file gets the mode of the file it replaces, else 0644
// (less the umask).
Status writeFileAtomically(const std::string& path, const std::string& content);

// Reads a whole file of at most `limit` bytes. A file that does not exist
// sets *missing and is no failure; other failures give FDB_ERR_IO.
Status readSmallFile(const std::string& path, std::size_t limit, std::string* out, bool* missing);

// The directory part of a path ("/a/b" for "/a/b/c").
std::string directoryOf(const std::string& path);

// The last component of a path.
std::string baseName(const std::string& path);

} // namespace fdb
