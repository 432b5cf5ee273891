/*
 * Reads whole files and, before an output is written, compares its target with the files to be
 * kept, throwing a FileError on a match.
 */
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

bool NameSameFile(const fs::path& first, const fs::path& second) {
    std::error_code error;
    if (fs::equivalent(first, second, error)) {
        return true;
    }
    // equivalent cannot match a file that does not exist yet, so the paths are then compared with
    // links and dots resolved.
    const fs::path spelledOut = fs::weakly_canonical(first, error);
    // A failed resolution gives an empty path; unchecked, two failures would count as the same
    // file.
    return !spelledOut.empty() && spelledOut == fs::weakly_canonical(second, error);
}

void RefuseToReplace(const fs::path& target, std::span<const fs::path> kept) {
    for (const fs::path& file : kept) {
        if (NameSameFile(target, file)) {
            throw FileError(
                DisplayName(target) +
                ": cannot be written: it would replace one of the campaign's files or tables");
        }
    }
}

}  // namespace tarvik
