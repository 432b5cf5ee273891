// The kinds of file the window's dialogs offer, and the extension a name typed without one gets.
#pragma once

#include <filesystem>
#include <string>

namespace tarvik {

// A kind of file a dialog offers in its list of types.
struct FileType {
    std::string description;  // as the list shows it: "Text files (*.txt)"
    std::string pattern;      // the names it shows: "*.txt"

    bool operator==(const FileType&) const = default;
};

// The campaign mission files the Open dialog shows.
FileType CampaignMissionFiles();
// The reports the Save dialog writes.
FileType TextFiles();

// The name the player typed, given the type's extension when it has none of its own:
// "myreport" becomes "myreport.txt", "report.log" stays as it is.
std::filesystem::path WithExtensionOf(const FileType& type, const std::filesystem::path& typed);

}  // namespace tarvik
