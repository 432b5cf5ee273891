// A read-only file or folder told to the player in POSIX words: chmod u+w, its owner or root.
#include "files/file_access.h"
#include "files/read_only_text.h"

namespace tarvik {

std::string ReadOnlyText(const std::filesystem::path& file) {
    return "is read-only; allow writing (chmod u+w '" + DisplayName(file) +
           "') to let Tarvik replace it";
}

std::string ReadOnlyForYouText() {
    return "is read-only for you; its owner or root can let you write it";
}

std::string FolderForbiddenText() {
    return "run Tarvik as a user who may write in it, or move the campaign where you may write";
}

}  // namespace tarvik
