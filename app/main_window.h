// The program's one window without its toolkit: the workflow of its five buttons.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/mission_view.h"
#include "app/start_arguments.h"
#include "app/user_dialogs.h"
#include "app/workflow_state.h"
#include "campaign/campaign_records.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"
#include "usecases/campaign_file.h"
#include "usecases/install.h"

namespace tarvik {

// Where the window looks for the simulator's Utility8 folder before it asks the player.
struct StartPlaces {
    std::filesystem::path currentFolder = {};  // the folder the program was started in
    std::filesystem::path programFolder = {};  // the folder the program itself lies in
    // Tarvik's own settings, which keep the folder of the last campaign opened or the one the
    // player chose; none when empty.
    std::filesystem::path settingsFile = {};
    // The mission file given at start (StartArguments::file), whose installation is taken before
    // the player is asked; none when empty.
    std::filesystem::path givenFile = {};
};

// The program's one window, without its toolkit. The player works through it in a fixed
// order: open a campaign mission file, massage it, write it back, exit; the report can be made
// at any point after opening. Every decision is taken here; the view only shows the result and
// the front end only forwards the clicks.
class MainWindow final {
  public:
    static constexpr int kExitFailure = 1;

    // Neither the view nor the dialogs are used before Form_Load. The campaign and the reports
    // are written through files: the system's, or a test's with faults of its own.
    MainWindow(MissionView& view, UserDialogs& dialogs, StartPlaces places,
               FileSystem& files = SystemFileSystem());

    // Start-up, once before the window is shown: finds the start folder, reads the reference
    // data and sets the buttons, the first hint and the focus. The start folder is the first
    // that holds Tarvik.ini of the current folder and the program's own folder; else the one
    // remembered, the Utility8 folder of the given file's installation, or the one the player
    // chooses, each taken only once its reference data is read: a remembered folder whose data
    // no longer reads is forgotten, and the player asked. A folder chosen is remembered. False
    // when the player chose none or the reference data cannot be read; its message has then
    // been shown and the window must not be shown.
    bool Form_Load();

    // What the program was given when it started, taken once the window is shown: first the
    // message about what it cannot use, then the file given is opened as Open opens one.
    void TakeStartArguments(const StartArguments& given);
    // Files dropped on the window: one is opened as Open opens one. The window takes them only
    // while Open leads on; a drop that comes later all the same is answered with why it is not
    // opened.
    void DropFiles(std::span<const std::filesystem::path> files);

    // A click on a button that is disabled in the present state does nothing.
    void OpenB_Click();
    void MassageB_Click();
    void ReportB_Click();
    void WriteB_Click();
    void ExitB_Click();

    WorkflowState State() const { return state_; }
    const std::filesystem::path& StartDirectory() const { return startDir_; }
    const std::filesystem::path& GameDataDirectory() const { return install_.gameDataDir; }
    const std::filesystem::path& MissionFile() const { return opened_.source.path; }
    const Campaign& OpenCampaign() const { return opened_.campaign; }

  private:
    // Moves to a state: the buttons in their order, then the hint, then the focus; drops are
    // taken while Open leads on.
    void Enter(WorkflowState state, const char* hintFirst, const char* hintSecond,
               MissionButton focus);
    bool Leads(MissionButton button) const { return IsEnabled(state_, button); }
    // Neither the folder the program was started in nor its own holds Tarvik.ini: takes the
    // folder remembered, the given file's installation's, or else the one the player chooses.
    bool StartElsewhere();
    // Takes a start folder whose reference data is read, or shows why it cannot be.
    bool StartIn(const std::filesystem::path& folder);
    // A folder holding Tarvik.ini that the player chooses, starting in suggested; empty when the
    // player cancelled.
    std::filesystem::path AskForStartFolder(std::filesystem::path suggested);
    // Keeps a start folder for the next runs, or forgets the one kept (none); a failure is said,
    // and the run goes on.
    void Remember(const std::optional<std::filesystem::path>& folder);
    // The folder the settings file remembers, read when first asked for: a start from Utility8
    // never waits for the file.
    const std::optional<std::filesystem::path>& Remembered();
    // Reads the campaign, with the tables of its installation, and shows it, or shows why it
    // cannot and stays in Start.
    void Open(const std::filesystem::path& missionFile);
    // Holds the tables a campaign is massaged with, read anew when they are not the ones held:
    // its installation's, remembered for the next runs, or the start folder's, which is said.
    // Gives the campaign's installation folder, empty when it lies in none; none, with the
    // tables held as they were, when they cannot be read: its message is shown.
    std::optional<std::filesystem::path> TakeTablesFor(const std::filesystem::path& missionFile);
    // A file given relative to the folder the program was started in, as a shell gives it,
    // kept and shown as its full path (FullPath).
    std::filesystem::path FromCurrentFolder(const std::filesystem::path& file) const;
    // The first problems that check finds in the campaign opened, in one message, before the
    // player massages it all the same; none when it is sound.
    void ShowProblems(const std::filesystem::path& missionFile);
    // Runs one step of a command; a failure is shown and false returned, so the command can
    // stop with the window as it was.
    bool Attempt(const std::function<void()>& step);

    // Tells the player, one message each, what a write that succeeded left to know.
    void ShowWarnings(const std::vector<std::string>& warnings);

    MissionView& view_;
    UserDialogs& dialogs_;
    FileSystem& files_;

    WorkflowState state_ = WorkflowState::Start;
    SeededRandomSequence random_;  // seeded afresh at each Open
    OpenedCampaign opened_;
    ReferenceData reference_;
    StartPlaces places_;
    std::filesystem::path startDir_;
    // The folder the Open dialog starts in: the last campaign's, or else the start folder.
    std::filesystem::path openFolder_;
    // Whose tables are held in reference_.
    Install install_;
    std::optional<std::filesystem::path> remembered_;
    bool rememberedRead_ = false;
};

}  // namespace tarvik
