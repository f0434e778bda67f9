// Helpers shared by the files of platform/dos; not part of its interface.
#pragma once

#include <string>

namespace win::detail {

// $HOME, else the home directory of the user's account, else "/".
std::string homeDir();

} // namespace win::detail
