// The scripted dialogs: answers the test gives in advance, every question and message kept.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/user_dialogs.h"

namespace tarvik::test {

// A dialog asked with no answer left counts as cancelled and is recorded as unexpected.
class ScriptedDialogs final : public UserDialogs {
  public:
    std::filesystem::path ChooseMissionFile(const std::filesystem::path& startDir,
                                            const FileType& type) override {
        // The question is recorded before an answer is taken, so a call that finds no answer left
        // still shows up here. Both lists grow by one per call, so the same index in each
        // describes the same question.
        openStartDirs.push_back(startDir);
        openTypes.push_back(type.description);
        return Next(openAnswers);
    }
    std::filesystem::path ChooseReportFile(const std::filesystem::path& startDir,
                                           const std::string& proposedName,
                                           const FileType& type) override {
        reportStartDirs.push_back(startDir);
        reportProposals.push_back(proposedName);
        reportTypes.push_back(type.description);
        return Next(reportAnswers);
    }
    std::filesystem::path ChooseFolder(const std::filesystem::path& startDir,
                                       const std::string& title,
                                       const std::string& explanation) override {
        folderStartDirs.push_back(startDir);
        folderTitles.push_back(title);
        folderExplanations.push_back(explanation);
        return Next(folderAnswers);
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    // Each kind of dialog has its own queue, used from the front. An empty path queued here plays
    // a cancelled dialog without raising unexpected.
    std::deque<std::filesystem::path> openAnswers;
    std::deque<std::filesystem::path> reportAnswers;
    std::deque<std::filesystem::path> folderAnswers;
    std::vector<std::filesystem::path> openStartDirs;
    std::vector<std::string> openTypes;  // the description of each type shown
    std::vector<std::filesystem::path> reportStartDirs;
    std::vector<std::string> reportProposals;
    std::vector<std::string> reportTypes;
    std::vector<std::filesystem::path> folderStartDirs;
    std::vector<std::string> folderTitles;
    std::vector<std::string> folderExplanations;
    std::vector<std::string> messages;
    // One count shared by the three choosers; ShowMessage needs no answer and leaves it alone.
    int unexpected = 0;

  private:
    // Takes the queue by reference because each answer is used up: with two queued, the third call
    // returns an empty path and unexpected becomes 1.
    std::filesystem::path Next(std::deque<std::filesystem::path>& answers) {
        if (answers.empty()) {
            ++unexpected;
            return {};
        }
        // Must be a copy, since pop_front destroys the element that front refers to.
        std::filesystem::path answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace tarvik::test
