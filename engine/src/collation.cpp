#include "engine/src/collation.h"

#include <cstring>
#include <unicode/ucol.h>

namespace fdb {

namespace {

// One collator for the process; the engine is used from one thread.
UCollator* germanCollator() {
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("de", &status);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    return collator;
}

int compareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    if (n > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), n); c != 0)
            return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int collate(void*, int alen, const void* a, int blen, const void* b) {
    return compareGerman({static_cast<const char*>(a), static_cast<std::size_t>(alen)},
                         {static_cast<const char*>(b), static_cast<std::size_t>(blen)});
}

} // namespace

int compareGerman(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0))
        return 0;
    if (UCollator* c = germanCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r =
            ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status) && r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
    }
    return compareBytes(a, b);
}

int registerGermanCollation(sqlite3* db) {
    return sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace fdb
