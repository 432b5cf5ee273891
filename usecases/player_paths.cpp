// Paths as the player reads and types them, from the file layer's names.
#include "usecases/player_paths.h"

#include "files/file_access.h"
#include "files/utf_text.h"

namespace tarvik {

std::string ShownPath(const std::filesystem::path& path) {
    return DisplayName(path);
}

std::filesystem::path TypedPath(std::string_view utf8) {
    return PathFromUtf8(utf8);
}

}  // namespace tarvik
