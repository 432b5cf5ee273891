#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "app/user_dialogs.h"

namespace tarvik::testing {

// Dialogs whose answers the test gives in advance; every question and message is kept. A
// dialog asked with no answer left counts as cancelled and is recorded as unexpected.
class ScriptedDialogs final : public UserDialogs {
  public:
    QString ChooseMissionFile(const QString& startDir) override {
        openStartDirs.push_back(startDir);
        return Next(openAnswers);
    }
    QString ChooseReportFile(const QString& startDir, const QString& proposedName) override {
        reportStartDirs.push_back(startDir);
        reportProposals.push_back(proposedName);
        return Next(reportAnswers);
    }
    void ShowMessage(const QString& text) override { messages.push_back(text); }

    std::deque<QString> openAnswers;
    std::deque<QString> reportAnswers;
    QStringList openStartDirs;
    QStringList reportStartDirs;
    QStringList reportProposals;
    QStringList messages;
    int unexpected = 0;

  private:
    QString Next(std::deque<QString>& answers) {
        if (answers.empty()) {
            ++unexpected;
            return QString();
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace tarvik::testing
