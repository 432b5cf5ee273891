// The window's workflow: start-up, the five buttons' handlers, the states and their hints.
#include "app/main_window.h"

#include <exception>
#include <optional>

#include "app/dialog_message_sink.h"
#include "app/window_texts.h"
#include "campaign/mission_file.h"
#include "files/error.h"
#include "massage/massage_sequence.h"
#include "usecases/own_writes.h"
#include "usecases/player_paths.h"
#include "usecases/shown_problems.h"
#include "usecases/start_folder.h"
#include "usecases/text_destination.h"
#include "usecases/write_recovery.h"

namespace tarvik {
namespace {

const char* const kOpenDialogPreset = "*.mis";
const char* const kReportPreset = "MissionReport.txt";

const char* const kChooseStartFolder =
    "Choose the simulator's Utility8 folder (the one holding Tarvik.ini)";
const char* const kStartFolderRemedy = "Start Tarvik from the simulator's Utility8 folder";
const char* const kNoSetupFileChosen =
    " holds no Tarvik.ini. Choose the simulator's Utility8 folder, the one that holds it.";
const char* const kNotRemembered =
    "Tarvik starts in the folder chosen, but cannot remember it for the next time: ";

const char* const kStartHint = "Press Open to open a mission (campgn??.mis) file.  ";
const char* const kStartHintSecond =
    "When you have opened the mission file the filename will appear";
const char* const kChangedSinceOpened =
    " has changed since it was opened (the simulator may have written it); nothing was written. "
    "Open it again to massage the new file.";

const char* const kMassagedBefore = " was written. It had been massaged before, so ";
const char* const kSimulatorFileKept =
    " was left as it was: it still holds the file the simulator wrote, which tarvik-cli restore "
    "puts back.";

const char* const kAlsoAfterMassage =
    "You can also press Generate Report to get a report of mission paramaters after massaging";

// The path as the dialog gave it, with the platform's own separators.
std::string Caption(const std::filesystem::path& path) {
    std::filesystem::path shown = path;
    return ShownPath(shown.make_preferred());
}

}  // namespace

MainWindow::MainWindow(MissionView& view, UserDialogs& dialogs, StartPlaces places)
    : view_(view), dialogs_(dialogs), places_(std::move(places)) {}

bool MainWindow::Form_Load() {
    // The campaign starts empty; the random sequence is seeded at each Open.
    const std::optional<std::filesystem::path> remembered =
        places_.settingsFile.empty() ? std::nullopt : RememberedStartFolder(places_.settingsFile);
    startDir_ = FirstHoldingSetupFile({places_.currentFolder, places_.programFolder,
                                       remembered.value_or(std::filesystem::path())})
                    .value_or(std::filesystem::path());
    if (startDir_.empty()) {
        startDir_ = AskForStartFolder();
    }
    if (startDir_.empty()) {
        // None chosen: the current folder's missing Tarvik.ini is what the player is told.
        startDir_ = places_.currentFolder;
    }
    // Finding the data folder may fail too: two folders whose names differ only in case.
    if (!Attempt([this] {
            install_ = LocateInstall(startDir_);
            reference_ = LoadReferenceData(
                install_, [](const std::string&) { return std::string(kStartFolderRemedy); });
        })) {
        return false;
    }
    Enter(WorkflowState::Start, kStartHint, kStartHintSecond, MissionButton::Exit);
    return true;
}

void MainWindow::OpenB_Click() {
    if (!Leads(MissionButton::Open)) {
        return;
    }
    const std::filesystem::path chosen = dialogs_.ChooseMissionFile(startDir_, kOpenDialogPreset);
    if (chosen.empty() || chosen == kOpenDialogPreset) {
        return;
    }
    Open(chosen);
}

std::filesystem::path MainWindow::AskForStartFolder() {
    std::filesystem::path suggested = places_.currentFolder;
    for (;;) {
        const std::filesystem::path chosen = dialogs_.ChooseFolder(suggested, kChooseStartFolder);
        if (chosen.empty()) {
            return {};
        }
        if (HoldsSetupFile(chosen)) {
            try {
                if (!places_.settingsFile.empty()) {
                    RememberStartFolder(places_.settingsFile, chosen);
                }
            } catch (const std::exception& failure) {
                // Only a convenience for the next run: this one goes on.
                dialogs_.ShowMessage(std::string(kNotRemembered) + failure.what());
            }
            return chosen;
        }
        dialogs_.ShowMessage(ShownPath(chosen) + kNoSetupFileChosen);
        suggested = chosen;
    }
}

void MainWindow::TakeStartArguments(const StartArguments& given) {
    if (!given.problem.empty()) {
        dialogs_.ShowMessage(given.problem);
    }
    if (!given.file.empty() && Leads(MissionButton::Open)) {
        // A name relative to the folder the program was started in, as a shell gives it.
        Open(given.file.is_absolute() ? given.file : places_.currentFolder / given.file);
    }
}

void MainWindow::DropFiles(std::span<const std::filesystem::path> files) {
    if (!TakesDroppedFiles() || files.empty()) {
        return;
    }
    if (files.size() > 1) {
        dialogs_.ShowMessage(OneFileAtATime(files));
        return;
    }
    Open(files.front());
}

void MainWindow::Open(const std::filesystem::path& chosen) {
    // The reader gives all or nothing, so a failure leaves the campaign as it was. A write of the
    // file that was stopped half way is ended first, each thing done in a message of its own.
    DialogMessageSink told(dialogs_);
    if (!Attempt([&] {
            opened_ = OpenMissionFile(chosen, OwnWritesRecordBeside(places_.settingsFile), told);
        })) {
        return;
    }
    // Every campaign opened is massaged from the start of the sequence, as the command line
    // massages it: the same file gives the same result, however many were opened before.
    random_ = SeededRandomSequence(SeededRandomSequence::kFixedSeed);
    view_.SetTarget(Caption(chosen));
    Enter(WorkflowState::Opened,
          "File opened.  Press Massage to alter mission types and altitudes.  ",
          "You can also press Generate Report to get a report of mission paramaters before "
          "massaging",
          MissionButton::Massage);
    ShowProblems(chosen);
}

void MainWindow::ShowProblems(const std::filesystem::path& missionFile) {
    const ShownProblems problems = FirstProblems(CampaignFileProblems(opened_, reference_));
    if (problems.first.empty()) {
        return;
    }
    std::string text = "Problems found in " + Caption(missionFile) + ":";
    for (const std::string& problem : problems.first) {
        text += "\n" + problem;
    }
    if (problems.more > 0) {
        text += "\n\u2026 and " + std::to_string(problems.more) +
                " more; tarvik-cli check lists them all.";
    }
    dialogs_.ShowMessage(text);
}

void MainWindow::MassageB_Click() {
    if (!Leads(MissionButton::Massage)) {
        return;
    }
    DialogMessageSink sink(dialogs_);
    MassageOutcome outcome;
    try {
        outcome = RunMassage(opened_.campaign, reference_, random_, sink);
    } catch (const std::exception& failure) {
        // A flight size out of range, or any other failure part way through: the campaign in
        // memory is half massaged and must never be written, so the program ends.
        dialogs_.ShowMessage(failure.what());
        view_.EndProgram(kExitFailure);
        return;
    }
    if (outcome.mayWrite) {
        Enter(WorkflowState::Massaged,
              "Data massage complete.  Press Write to save the altered mission types and "
              "altitudes.  ",
              kAlsoAfterMassage, MissionButton::Write);
    } else {
        Enter(WorkflowState::Unwritable,
              "Data massage failed: the player's own flight was dropped, so the file will not "
              "be written.  ",
              "You can still press Generate Report to see the result of the massage",
              MissionButton::Exit);
    }
}

void MainWindow::ReportB_Click() {
    if (!Leads(MissionButton::Report)) {
        return;
    }
    const std::filesystem::path chosen = dialogs_.ChooseReportFile(startDir_, kReportPreset);
    if (chosen.empty()) {
        return;
    }
    Attempt([&] { WriteReportTo(TextDestination{.file = chosen}, opened_, reference_, install_); });
}

void MainWindow::WriteB_Click() {
    if (!Leads(MissionButton::Write)) {
        return;
    }
    CampaignWriteBack written;
    try {
        written = WriteCampaignKeepingSimulatorFile(opened_, opened_.source.path,
                                                    /*keepBackup=*/true,
                                                    OwnWritesRecordBeside(places_.settingsFile));
    } catch (const ChangedSinceRead&) {
        // What was massaged is not the campaign on disk any more: only a new Open can go on.
        dialogs_.ShowMessage(Caption(MissionFile()) + kChangedSinceOpened);
        opened_ = OpenedCampaign();
        view_.SetTarget(window_text::kTarget);
        Enter(WorkflowState::Start, kStartHint, kStartHintSecond, MissionButton::Open);
        return;
    } catch (const std::exception& failure) {
        // Any other refusal leaves the massaged campaign, for Write to try again.
        dialogs_.ShowMessage(failure.what());
        return;
    }
    if (written.simulatorFileKept) {
        dialogs_.ShowMessage(Caption(MissionFile()) + kMassagedBefore +
                             Caption(*written.simulatorFileKept) + kSimulatorFileKept);
    }
    if (!written.recordProblem.empty()) {
        dialogs_.ShowMessage(written.recordProblem);
    }
    Enter(WorkflowState::Written, "Write complete.  Press Exit to exit the program.  ",
          kAlsoAfterMassage, MissionButton::Exit);
}

void MainWindow::ExitB_Click() {
    view_.EndProgram(0);
}

void MainWindow::Enter(WorkflowState state, const char* hintFirst, const char* hintSecond,
                       MissionButton focus) {
    state_ = state;
    for (const MissionButton button : {MissionButton::Open, MissionButton::Massage,
                                       MissionButton::Report, MissionButton::Write}) {
        view_.SetEnabled(button, IsEnabled(state, button));
    }
    // In every hint the two texts are joined with nothing between them.
    view_.ShowHint(std::string(hintFirst) + hintSecond);
    view_.MoveFocus(focus);
}

bool MainWindow::Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
        return false;
    }
}

}  // namespace tarvik
