// Tarvik's own small text files: read line by line within a bound, written through the safe
// writer.
#include "usecases/own_text_file.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"

namespace tarvik {
namespace fs = std::filesystem;

std::optional<std::vector<std::string>> OwnTextLines(const fs::path& file, std::uint64_t largest) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(file, largest);
    } catch (const FileError&) {
        return std::nullopt;
    }
    // A view into bytes, so each line is copied into its own string before bytes goes away. An
    // empty file skips the loop and gives an empty list, not nullopt.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further LF, find gives npos and min cuts it to the text's end, so an
        // unfinished last line still counts. For "a\r\nb", end is 2, then 4; start becomes 5 and
        // the loop stops. A closing LF adds no empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

void WriteOwnText(const fs::path& file, std::string_view text, FileSystem& files) {
    std::error_code error;
    // A folder that already exists sets no error here, so repeated writes pass.
    fs::create_directories(file.parent_path(), error);
    if (error) {
        throw FileError(DisplayName(file.parent_path()), FileAction::Make, error.message());
    }
    WriteFileSafely(file,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    SafeWriteOptions{.forceToDisk = false}, files);
}

}  // namespace tarvik
