#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "app/user_dialogs.h"
#include "campaign/campaign_records.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvik {

// The program's one window. The player works through it in a fixed order: open a campaign
// mission file, massage it, write it back, exit; the report can be made at any point after
// opening. The buttons that are enabled tell which step comes next.
class Mission final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kExitFailure = 1;

    // currentDirectory is the folder the program was started in.
    Mission(UserDialogs& dialogs, std::filesystem::path currentDirectory,
            QWidget* parent = nullptr);
    ~Mission() override;

    // Start-up, once before the window is shown: reads the reference data and sets the
    // buttons and the first hint. False when the reference data cannot be read; its message
    // has then been shown and the window must not be shown.
    bool Form_Load();

    void OpenB_Click();
    void MassageB_Click();
    void ReportB_Click();
    void WriteB_Click();
    void ExitB_Click();

    const std::filesystem::path& StartDirectory() const { return StartDir_; }
    const std::filesystem::path& GameDataDirectory() const { return GameDataDir_; }
    const std::filesystem::path& MissionFile() const { return MissionFilePath_; }
    const Campaign& OpenCampaign() const { return campaign_; }

  signals:
    // The program is to end now with this exit status, without saving anything.
    void EndProgram(int exitStatus);

  private:
    void BuildElements();
    void ShowHint(const QString& first, const QString& second);
    void ShowMessage(const char* text);
    // Runs one step of a command; a failure is shown and false returned, so the command can
    // stop with the window as it was.
    bool Attempt(const std::function<void()>& step);

    UserDialogs& dialogs_;

    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QPushButton* OpenB_ = nullptr;
    QLabel* ltarget_ = nullptr;
    QPushButton* MassageB_ = nullptr;
    QPushButton* ReportB_ = nullptr;
    QPushButton* WriteB_ = nullptr;
    QPlainTextEdit* HintT_ = nullptr;
    QPushButton* ExitB_ = nullptr;

    SeededRandomSequence random_{SeededRandomSequence::kFixedSeed};
    Campaign campaign_;
    ReferenceData reference_;
    std::filesystem::path MissionFilePath_;
    std::filesystem::path StartDir_;
    std::filesystem::path GameDataDir_;
    QString HintText_;
};

}  // namespace tarvik
