// Paths as the player reads and types them, from the file layer's names.
#include "usecases/player_paths.h"

#include <system_error>

#include "files/file_access.h"
#include "files/utf_text.h"

namespace tarvik {

std::string ShownPath(const std::filesystem::path& path) {
    return DisplayName(path);
}

std::filesystem::path TypedPath(std::string_view utf8) {
    return PathFromUtf8(utf8);
}

std::filesystem::path FullPath(const std::filesystem::path& folder,
                               const std::filesystem::path& file) {
    const std::filesystem::path full = file.is_absolute() ? file : folder / file;
    const std::filesystem::path normal = full.lexically_normal();
    if (normal == full) {
        return full;
    }
    // Whether the shorter path is the same file shows once the links of both are resolved. A
    // path that cannot be resolved (its folder gone) names no file to read either: it is shown
    // shorter.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(full, error);
    const std::filesystem::path resolvedNormal =
        error ? std::filesystem::path() : std::filesystem::weakly_canonical(normal, error);
    return error || resolved == resolvedNormal ? normal : resolved;
}

}  // namespace tarvik
