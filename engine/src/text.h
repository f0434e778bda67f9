// UTF-8 texts: validity and cutting to a width in characters.
#pragma once

#include <string>
#include <string_view>

namespace fdb {

// True when `s` is well-formed UTF-8 without NUL characters.
bool isValidUtf8(std::string_view s);

// The first `width` characters (code points) of valid UTF-8 text `s`.
std::string_view cutToWidth(std::string_view s, int width);

// Number of characters (code points) of valid UTF-8 text `s`.
int characterCount(std::string_view s);

// `s` with ASCII letters in lower case (names of aliases, files, columns).
std::string asciiLower(std::string_view s);

// Equality of names without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);

} // namespace fdb
