// The kinds of file the window's dialogs offer, and the extension a name typed without one gets.
#include "app/file_type.h"

namespace tarvik {

FileType CampaignMissionFiles() {
    return {.description = "Campaign mission files (*.mis)", .pattern = "*.mis"};
}

FileType TextFiles() {
    return {.description = "Text files (*.txt)", .pattern = "*.txt"};
}

std::filesystem::path WithExtensionOf(const FileType& type, const std::filesystem::path& typed) {
    if (!typed.has_filename() || typed.has_extension()) {
        return typed;
    }
    // The pattern's "*" stands for the name typed.
    std::filesystem::path named = typed;
    named += std::filesystem::path(type.pattern).extension();
    return named;
}

}  // namespace tarvik
