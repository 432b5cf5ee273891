#pragma once

#include <QString>

namespace tarvik {

// The dialogs and message boxes the window needs. The program uses Qt's; the tests script them.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // The mission file to open, starting in startDir with the *.mis files shown. Empty when the
    // user cancelled.
    virtual QString ChooseMissionFile(const QString& startDir) = 0;

    // The file the report goes to, starting in startDir with proposedName filled in. Empty when
    // the user cancelled.
    virtual QString ChooseReportFile(const QString& startDir, const QString& proposedName) = 0;

    // A message with an OK button only, no icon and "Tarvik" as caption; returns once closed.
    virtual void ShowMessage(const QString& text) = 0;
};

}  // namespace tarvik
