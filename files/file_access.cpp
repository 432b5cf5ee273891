// Files read whole within a bound, paths as the player reads them, kept files never replaced.
#include "files/file_access.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "files/error.h"
#include "files/system_file.h"

namespace tarvik {
namespace fs = std::filesystem;

std::string DisplayName(const fs::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path, std::uint64_t limit) {
    const std::string shownAs = DisplayName(path);
    SystemFile file = SystemFile::OpenToRead(path, shownAs);
    // Refused by its size before a byte is read; one byte more than the limit tells a file that
    // grew beyond it while it was read.
    const bool tooLarge = file.State().size > limit;
    std::vector<std::uint8_t> bytes =
        tooLarge ? std::vector<std::uint8_t>() : file.ReadAll(limit + 1);
    if (tooLarge || bytes.size() > limit) {
        throw ReadFailure(
            shownAs, FileAction::Read,
            "it is larger than such a file can be (" +
                std::to_string(std::max<std::uint64_t>(file.State().size, limit + 1)) +
                " bytes; Tarvik reads at most " + std::to_string(limit) + ")");
    }
    return bytes;
}

namespace {

// The file a name leads to, looked up once; nothing when there is none. The lookup by state is
// made only for a name that exists: on Windows it looks again for a name that is missing. A
// failure to look is a FileError: what cannot be looked at cannot be told apart.
std::optional<FileState> FileAt(const fs::path& path) {
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (error) {
        throw FileError(DisplayName(path), FileAction::Write, error.message());
    }
    return exists ? StateAt(path, DisplayName(path)) : std::nullopt;
}

// Two names of files looked up: one file when both exist, none when only one does, and the same
// place when neither does and their spellings lead there.
bool NamesMatch(const fs::path& first, const std::optional<FileState>& firstFile,
                const fs::path& second, const std::optional<FileState>& secondFile) {
    if (firstFile || secondFile) {
        return firstFile && secondFile && SameFile(*firstFile, *secondFile);
    }
    std::error_code error;
    const fs::path spelledOut = fs::weakly_canonical(first, error);
    return !spelledOut.empty() && spelledOut == fs::weakly_canonical(second, error);
}

}  // namespace

bool NameSameFile(const fs::path& first, const fs::path& second) {
    // One spelling names one file, or one place for it: nothing to look up.
    return first == second || NamesMatch(first, FileAt(first), second, FileAt(second));
}

void RefuseToReplace(const fs::path& target, std::span<const fs::path> kept,
                     std::string_view keptFor) {
    const std::optional<FileState> targetFile = FileAt(target);
    for (const fs::path& file : kept) {
        if (NamesMatch(target, targetFile, file, FileAt(file))) {
            throw FileError(
                DisplayName(target), FileAction::Write,
                "it would replace " + DisplayName(file.filename()) + ", " + std::string(keptFor));
        }
    }
}

}  // namespace tarvik
