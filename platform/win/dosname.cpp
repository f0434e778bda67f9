/*
 * Maps a native path back to a DOS path by trying the directories of drives A to Z, and fetches
 * the current directory in native form.
 */
#include "win/dosname.h"

#include "dos/dospath.h"

#include <cerrno>
#include <unistd.h>

#include <vector>

namespace win {

std::string dosPathOf(const std::string& nativePath, const IniFile& ini) {
    if (nativePath.empty() || nativePath[0] != '/' || nativePath.find('\\') != std::string::npos)
        return nativePath;
    std::string best;
    char bestLetter = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto dir = driveDirectory(letter, ini);
        // A later drive must have a strictly longer directory to win, so on a tie the earlier
        // letter stays.
        if (!dir || (bestLetter && dir->size() <= best.size()))
            continue;
        // The character after the prefix must be a slash, or a drive at /home/a would also claim
        // /home/ab. The root is the exception, as its directory already ends in one.
        const bool holds = nativePath == *dir || (nativePath.compare(0, dir->size(), *dir) == 0 &&
                                                  (*dir == "/" || nativePath[dir->size()] == '/'));
        if (holds) {
            best = *dir;
            bestLetter = letter;
        }
    }
    if (!bestLetter)
        return nativePath;
    std::string rest = nativePath.substr(best == "/" ? 1 : best.size());
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    std::string dos = std::string(1, bestLetter) + ":\\";
    for (char c : rest)
        dos += c == '/' ? '\\' : c;
    return dos;
}

std::string currentNativeDirectory() {
    std::vector<char> buffer(4096);
    // ERANGE means only that the buffer is too small, so it is doubled and the call repeated.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace win
