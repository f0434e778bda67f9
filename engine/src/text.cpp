/*
 * Walks UTF-8 text by code point to check, count and cut it, and handles names byte by byte with
 * ASCII case only. The cutting functions return views into the caller's storage, which must
 * outlive them. Counting and cutting rely on valid text and do not check it, so isValidUtf8
 * belongs before them.
 */
#include "engine/src/text.h"

#include <unicode/utf8.h>

namespace fdb {

bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < n) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        // U8_NEXT gives a negative value for an ill-formed sequence and 0 for NUL, so one test
        // rejects both.
        if (c <= 0)
            return false;
    }
    return true;
}

std::string_view cutToWidth(std::string_view s, int width) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    int32_t i = 0;
    for (int count = 0; i < n && count < width; ++count)
        U8_FWD_1(p, i, n);
    return s.substr(0, static_cast<std::size_t>(i));
}

std::string_view cutToBytes(std::string_view s, std::size_t bytes) {
    if (s.size() <= bytes)
        return s;
    // s[n] is the first byte dropped. With "aä" (61 C3 A4) and 2 bytes, s[2] is A4, so n falls to
    // 1 and "a" remains.
    std::size_t n = bytes;
    // Back over continuation bytes to the start of the cut character.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n);
}

int characterCount(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    int32_t i = 0;
    int count = 0;
    while (i < n) {
        U8_FWD_1(p, i, n);
        ++count;
    }
    return count;
}

std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string asciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<std::string> splitText(const std::string& s, char sep) {
    std::vector<std::string> out;
    if (s.empty())
        return out;
    std::string part;
    for (char c : s) {
        // Empty parts are kept: with ';', "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
        if (c == sep) {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    out.push_back(part);
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Only A to Z fold, so "Ä" and "ä" count as different names.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace fdb
