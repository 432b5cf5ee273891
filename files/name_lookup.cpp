// Names found as Windows finds them, whatever the case of their letters.
#include "files/name_lookup.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/utf_text.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// The exact name is tried first; only when no entry has it is its folder listed and every entry
// compared with A to Z folded to lower case, giving the one match as the disk spells it.
char8_t FoldAscii(char8_t c) {
    return c >= u8'A' && c <= u8'Z' ? static_cast<char8_t>(c - u8'A' + u8'a') : c;
}

// Two names give "a and b", three give "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

}  // namespace

bool SameIgnoringAsciiCase(std::u8string_view first, std::u8string_view second) {
    // Names of unequal length differ, and the bytes of non-ASCII letters lie outside A to Z, so
    // folding leaves them alone.
    return std::ranges::equal(first, second,
                              [](char8_t a, char8_t b) { return FoldAscii(a) == FoldAscii(b); });
}

fs::path FindIgnoringCase(const fs::path& path) {
    std::error_code error;
    // The link itself is looked at, so a link whose target is gone still counts as the exact name.
    if (!path.has_filename() || fs::exists(fs::symlink_status(path, error))) {
        return path;
    }
    const fs::path folder = path.parent_path();
    const std::u8string wanted = path.filename().u8string();
    std::vector<std::string> matches;
    // A folder that cannot be listed ends the loop at once, and the path goes back unchanged.
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::u8string name = entry->path().filename().u8string();
        if (SameIgnoringAsciiCase(name, wanted)) {
            matches.emplace_back(name.begin(), name.end());
        }
    }
    if (matches.empty()) {
        return path;
    }
    if (matches.size() > 1) {
        // A folder is listed in no set order; sorting keeps the message the same each time.
        std::ranges::sort(matches);
        throw FileError(
            DisplayName(path), FileAction::Open,
            "more than one file has its name but for the case of letters: " + Listed(matches));
    }
    // The folder as given, not the "." used for listing, so a bare name stays bare.
    return folder / PathFromUtf8(matches[0]);
}

}  // namespace tarvik
