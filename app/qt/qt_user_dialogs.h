// The window's dialogs in Qt: file dialogs and message boxes over the active window.
#pragma once

#include "app/user_dialogs.h"

namespace tarvik {

// The dialogs of the program: Qt's file dialogs and message boxes, over the active window.
class QtUserDialogs final : public UserDialogs {
  public:
    std::filesystem::path ChooseMissionFile(const std::filesystem::path& startDir,
                                            const std::string& pattern) override;
    std::filesystem::path ChooseReportFile(const std::filesystem::path& startDir,
                                           const std::string& proposedName) override;
    std::filesystem::path ChooseFolder(const std::filesystem::path& startDir,
                                       const std::string& title,
                                       const std::string& explanation) override;
    void ShowMessage(const std::string& text) override;
};

}  // namespace tarvik
