#include "campaign/file_access.h"

#include <system_error>

#include "campaign/error.h"
#include "campaign/system_file.h"

namespace tarvik {
namespace fs = std::filesystem;

std::string DisplayName(const fs::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path) {
    return SystemFile::OpenToRead(path, DisplayName(path)).ReadAll();
}

void RefuseToReplace(const fs::path& target, std::span<const fs::path> kept) {
    std::error_code error;
    const fs::path spelledOut = fs::weakly_canonical(target, error);
    for (const fs::path& file : kept) {
        // Two spellings of one file, or two names of it (a link, a case-blind file system).
        const bool same = fs::equivalent(target, file, error) ||
                          (!spelledOut.empty() && spelledOut == fs::weakly_canonical(file, error));
        if (same) {
            throw FileError(
                DisplayName(target) +
                ": cannot be written: it would replace one of the campaign's files or tables");
        }
    }
}

}  // namespace tarvik
