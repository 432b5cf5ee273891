// The dialogs and message boxes the window needs, which each front end gives.
#pragma once

#include <filesystem>
#include <string>

#include "app/file_type.h"

namespace tarvik {

// The dialogs and message boxes the window needs. Each front end has its own; the tests script
// them. Texts are UTF-8.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // The mission file to open, starting in startDir with the files of type shown. Empty, or
    // the type's pattern itself, when the user cancelled.
    virtual std::filesystem::path ChooseMissionFile(const std::filesystem::path& startDir,
                                                    const FileType& type) = 0;

    // The file the report goes to, starting in startDir with proposedName filled in and the
    // files of type shown: the name as the player typed it, which the window gives the type's
    // extension. Empty when the user cancelled.
    virtual std::filesystem::path ChooseReportFile(const std::filesystem::path& startDir,
                                                   const std::string& proposedName,
                                                   const FileType& type) = 0;

    // A folder, starting in startDir, with title as the dialog's title and explanation, what to
    // choose, shown inside the dialog where the toolkit has room for it (a title bar may be
    // cut). Empty when the user cancelled.
    virtual std::filesystem::path ChooseFolder(const std::filesystem::path& startDir,
                                               const std::string& title,
                                               const std::string& explanation) = 0;

    // A message with an OK button only, no icon and "Tarvik" as caption; returns once closed.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace tarvik
