// A read-only file or folder told in Windows words: its Properties, owner, Program Files.
#include "files/read_only_text.h"

namespace tarvik {

std::string ReadOnlyText(const std::filesystem::path& /*file*/) {
    return ReadOnlyInWindowsText();
}

std::string ReadOnlyForYouText() {
    return "is read-only for you; its owner or an administrator can let you write it";
}

std::string FolderForbiddenText() {
    return "run Tarvik as a user who may write in it, or move the campaign where you may write "
           "(out of Program Files, say)";
}

}  // namespace tarvik
