#pragma once

#include "app/user_dialogs.h"

namespace tarvik {

// The dialogs of the program: Qt's file dialogs and message boxes, over the active window.
class QtUserDialogs final : public UserDialogs {
  public:
    QString ChooseMissionFile(const QString& startDir) override;
    QString ChooseReportFile(const QString& startDir, const QString& proposedName) override;
    void ShowMessage(const QString& text) override;
};

}  // namespace tarvik
