#include "installer/targetdir.h"

#include "dos/dospath.h"
#include "dos/winini.h"
#include "installer/installfiles.h"
#include "win/diskspace.h"
#include "win/dosname.h"

#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

std::optional<std::string> targetDirRefusal(const std::string& targetDir) {
    for (unsigned char c : targetDir)
        if (c <= 0x20 || c == 0x7F)
            return std::string("Der Verzeichnisname darf keine Leerzeichen und keine "
                               "Steuerzeichen enthalten. Bitte geben Sie ein anderes "
                               "Verzeichnis ein.");
    if (targetDir.size() > MaxTargetDirBytes)
        return std::string("Der Verzeichnisname ist zu lang: Er darf höchstens 81 Zeichen "
                           "haben, wobei Umlaute und ß doppelt zählen. Bitte geben Sie einen "
                           "kürzeren Namen ein.");
    return std::nullopt;
}

bool changeToTargetDrive(const std::string& targetDrive) {
    if (targetDrive.size() >= 2 && targetDrive[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(targetDrive[0]))) {
        const auto root = win::driveDirectory(targetDrive[0], win::winIni());
        if (!root || ::chdir(root->c_str()) != 0)
            return false;
        if (targetDrive.size() == 2)
            return true;
    }
    return changeToDirectory(targetDrive);
}

std::optional<uint64_t> currentFreeSpace() {
    return win::freeDiskSpace(win::currentNativeDirectory());
}

bool changeToDirectory(const std::string& dir) {
    const auto native = nativePathOf(dir);
    return native && ::chdir(native->c_str()) == 0;
}

bool makeDirectory(const std::string& dir) {
    const auto native = nativePathOf(dir);
    return native && ::mkdir(native->c_str(), 0755) == 0;
}

} // namespace setup
