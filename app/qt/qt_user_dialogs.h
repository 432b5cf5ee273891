// The window's dialogs in Qt: file dialogs and message boxes over the active window.
#pragma once

#include <filesystem>

#include "app/user_dialogs.h"

namespace tarvik {

// The dialogs of the program: Qt's own file dialogs and its message boxes, over the active
// window.
class QtUserDialogs final : public UserDialogs {
  public:
    // Qt's file dialog keeps its history (QtProject.conf) in settingsFolder, Tarvik's own,
    // rather than among the settings of every program; with none, where Qt keeps it.
    explicit QtUserDialogs(const std::filesystem::path& settingsFolder = {});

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
