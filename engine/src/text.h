// UTF-8 texts: validity and cutting to a width in characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fdb {

// True when `s` is well-formed UTF-8 without NUL characters.
bool isValidUtf8(std::string_view s);

// The first `width` characters (code points) of valid UTF-8 text `s`.
std::string_view cutToWidth(std::string_view s, int width);

// The longest start of valid UTF-8 text `s` of at most `bytes` bytes that
// ends at a character boundary.
std::string_view cutToBytes(std::string_view s, std::size_t bytes);

// Number of characters (code points) of valid UTF-8 text `s`.
int characterCount(std::string_view s);

// `s` with ASCII letters in lower case (names of aliases, files, columns).
std::string asciiLower(std::string_view s);

// `s` with ASCII letters in upper case (table names).
std::string asciiUpper(std::string_view s);

// The parts of `s` between the separators `sep`; none for an empty text.
std::vector<std::string> splitText(const std::string& s, char sep);

// Equality of names without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);

} // namespace fdb
