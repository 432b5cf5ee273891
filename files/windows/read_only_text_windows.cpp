// A read-only file told to the player in Windows words: its Properties, owner or administrator.
#include "files/read_only_text.h"

namespace tarvik {

std::string ReadOnlyText(const std::filesystem::path& /*file*/) {
    return ReadOnlyInWindowsText();
}

std::string ReadOnlyForYouText() {
    return "is read-only for you; its owner or an administrator can let you write it";
}

}  // namespace tarvik
