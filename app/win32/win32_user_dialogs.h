// The window's dialogs on Windows: the system's file and folder dialogs, and MessageBoxW.
#pragma once

#include "app/user_dialogs.h"

namespace tarvik {

// The system's open and save dialogs and MessageBoxW, over the active window.
class Win32UserDialogs final : public UserDialogs {
  public:
    std::filesystem::path ChooseMissionFile(const std::filesystem::path& startDir,
                                            const FileType& type) override;
    std::filesystem::path ChooseReportFile(const std::filesystem::path& startDir,
                                           const std::string& proposedName,
                                           const FileType& type) override;
    std::filesystem::path ChooseFolder(const std::filesystem::path& startDir,
                                       const std::string& title,
                                       const std::string& explanation) override;
    void ShowMessage(const std::string& text) override;
};

}  // namespace tarvik
