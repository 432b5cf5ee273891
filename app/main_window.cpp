// The window's workflow: start-up, the five buttons' handlers, the states and their hints.
#include "app/main_window.h"

#include <exception>
#include <optional>

#include "app/dialog_message_sink.h"
#include "app/file_type.h"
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

const char* const kReportPreset = "MissionReport.txt";

const char* const kChooseStartFolder =
    "Choose the simulator's Utility8 folder (the one holding Tarvik.ini)";
const char* const kStartFolderExplained =
    "Choose the Utility8 folder that holds Tarvik.ini, inside the simulator's installation "
    "folder, with the data folder beside it.";
const char* const kNoSetupFileChosen =
    " holds no Tarvik.ini. Choose the simulator's Utility8 folder, the one that holds it.";
const char* const kNoSetupFileButInside =
    " holds no Tarvik.ini, but its Utility8 folder does: choose ";
const char* const kNoStartFolderChosen =
    "Tarvik needs the simulator's Utility8 folder, the one that holds Tarvik.ini, and none was "
    "chosen. Start Tarvik again and choose that folder when it asks for it.";
const char* const kInNoInstallation =
    " lies in no simulator's installation folder: no folder above it holds Utility8 with "
    "Tarvik.ini, and the data folder beside it. Tarvik massages it with the Tarvik.ini, "
    "Brenlow.txt and squadron.dat of the folder it started from, ";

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

const char* const kCloseTheOtherProgram = "; close the other program and press Write again";
const char* const kOneCampaignARun =
    " not opened: one run of Tarvik massages one campaign, and this run has opened ";
const char* const kStartAgainForAnother = ". Start Tarvik again for another campaign.";

const char* const kAlsoAfterMassage =
    "You can also press Generate Report to get a report of mission paramaters after massaging";

// The path as the dialog gave it, with the platform's own separators.
std::string Caption(const std::filesystem::path& path) {
    std::filesystem::path shown = path;
    return ShownPath(shown.make_preferred());
}

}  // namespace

MainWindow::MainWindow(MissionView& view, UserDialogs& dialogs, StartPlaces places,
                       FileSystem& files)
    : view_(view), dialogs_(dialogs), files_(files), places_(std::move(places)) {}

bool MainWindow::Form_Load() {
    // The campaign starts empty; the random sequence is seeded at each Open.
    // Where the player put the program, Tarvik.ini that cannot be read ends it.
    const std::optional<std::filesystem::path> placed =
        FirstHoldingSetupFile({places_.currentFolder, places_.programFolder});
    if (!(placed ? StartIn(*placed) : StartElsewhere())) {
        return false;
    }
    Enter(WorkflowState::Start, kStartHint, kStartHintSecond, MissionButton::Exit);
    return true;
}

const std::optional<std::filesystem::path>& MainWindow::Remembered() {
    if (!rememberedRead_) {
        remembered_ = places_.settingsFile.empty() ? std::nullopt
                                                   : RememberedStartFolder(places_.settingsFile);
        rememberedRead_ = true;
    }
    return remembered_;
}

bool MainWindow::StartElsewhere() {
    if (const std::optional<std::filesystem::path> remembered = Remembered();
        remembered && HoldsSetupFile(*remembered)) {
        if (StartIn(*remembered)) {
            return true;
        }
        // Its message is shown; forgotten, it never stops a start again.
        Remember(std::nullopt);
    }
    const std::filesystem::path given =
        places_.givenFile.empty() ? std::filesystem::path() : FromCurrentFolder(places_.givenFile);
    std::optional<Install> ofGiven;
    if (!given.empty() && Attempt([&] { ofGiven = InstallOfMissionFile(given); }) && ofGiven &&
        StartIn(ofGiven->startDir)) {
        return true;
    }
    std::filesystem::path suggested =
        given.empty() ? places_.currentFolder
                      : StartFolderBeside(given).value_or(places_.currentFolder);
    for (;;) {
        const std::filesystem::path chosen = AskForStartFolder(suggested);
        if (chosen.empty()) {
            dialogs_.ShowMessage(kNoStartFolderChosen);
            return false;
        }
        // Remembered only once it is known to work: its message is shown, and the player asked
        // again.
        if (StartIn(chosen)) {
            Remember(chosen);
            return true;
        }
        suggested = chosen;
    }
}

bool MainWindow::StartIn(const std::filesystem::path& folder) {
    // Finding the data folder may fail too: two folders whose names differ only in case.
    Install install;
    ReferenceData reference;
    if (!Attempt([&] {
            install = LocateInstall(folder);
            reference = LoadReferenceData(install);
        })) {
        return false;
    }
    startDir_ = folder;
    openFolder_ = folder;
    install_ = std::move(install);
    reference_ = std::move(reference);
    return true;
}

void MainWindow::OpenB_Click() {
    if (!Leads(MissionButton::Open)) {
        return;
    }
    const FileType missionFiles = CampaignMissionFiles();
    const std::filesystem::path chosen = dialogs_.ChooseMissionFile(openFolder_, missionFiles);
    if (chosen.empty() || chosen == missionFiles.pattern) {
        return;
    }
    Open(chosen);
}

std::filesystem::path MainWindow::AskForStartFolder(std::filesystem::path suggested) {
    for (;;) {
        const std::filesystem::path chosen =
            dialogs_.ChooseFolder(suggested, kChooseStartFolder, kStartFolderExplained);
        if (chosen.empty() || HoldsSetupFile(chosen)) {
            return chosen;
        }
        // The installation folder chosen for the Utility8 folder inside it.
        const std::optional<std::filesystem::path> inside = StartFolderInside(chosen);
        dialogs_.ShowMessage(ShownPath(chosen) +
                             (inside ? kNoSetupFileButInside + Caption(*inside) + "."
                                     : std::string(kNoSetupFileChosen)));
        suggested = inside.value_or(chosen);
    }
}

void MainWindow::Remember(const std::optional<std::filesystem::path>& folder) {
    if (places_.settingsFile.empty() || folder == Remembered()) {
        return;
    }
    try {
        if (folder) {
            RememberStartFolder(places_.settingsFile, *folder);
        } else {
            ForgetStartFolder(places_.settingsFile);
        }
        remembered_ = folder;
    } catch (const std::exception& failure) {
        // Only a convenience for the next run: this one goes on.
        dialogs_.ShowMessage(
            "Tarvik cannot " +
            (folder ? "remember " + Caption(*folder) : "forget " + Caption(*remembered_)) +
            " for the next time: " + failure.what());
    }
}

void MainWindow::TakeStartArguments(const StartArguments& given) {
    if (!given.problem.empty()) {
        dialogs_.ShowMessage(given.problem);
    }
    if (!given.file.empty() && Leads(MissionButton::Open)) {
        Open(FromCurrentFolder(given.file));
    }
}

std::filesystem::path MainWindow::FromCurrentFolder(const std::filesystem::path& file) const {
    return FullPath(places_.currentFolder, file);
}

void MainWindow::DropFiles(std::span<const std::filesystem::path> files) {
    if (files.empty()) {
        return;
    }
    if (!Leads(MissionButton::Open)) {
        const std::string dropped =
            files.size() == 1 ? Caption(files.front()) + " was" : "The files dropped were";
        dialogs_.ShowMessage(dropped + kOneCampaignARun + Caption(MissionFile()) +
                             kStartAgainForAnother);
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
    OpenedCampaign opened;
    std::optional<std::filesystem::path> installation;
    if (!Attempt([&] {
            opened = OpenMissionFile(chosen, OwnWritesRecordBeside(places_.settingsFile), told);
        }) ||
        !(installation = TakeTablesFor(chosen))) {
        return;
    }
    opened_ = std::move(opened);
    openFolder_ = chosen.parent_path();
    // Every campaign opened is massaged from the start of the sequence, as the command line
    // massages it: the same file gives the same result, however many were opened before.
    random_ = SeededRandomSequence(SeededRandomSequence::kFixedSeed);
    // Shortened, the path keeps the name that tells the player's installations apart.
    view_.SetTarget(Caption(chosen), installation->empty() ? "" : Caption(*installation));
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

std::optional<std::filesystem::path> MainWindow::TakeTablesFor(
    const std::filesystem::path& missionFile) {
    // Only a file that lies in no installation takes the start folder's tables.
    std::optional<Install> own;
    Install install;
    if (!Attempt([&] {
            own = InstallOfMissionFile(missionFile);
            install = own ? *own : LocateInstall(startDir_);
        })) {
        return std::nullopt;
    }
    if (install != install_) {
        try {
            reference_ = LoadReferenceData(install);
            install_ = install;
        } catch (const std::exception& failure) {
            dialogs_.ShowMessage(std::string(failure.what()) + ". " + Caption(missionFile) +
                                 " is massaged with the files of " +
                                 Caption(SimulatorFolder(install.startDir)) +
                                 ", so it was not opened.");
            return std::nullopt;
        }
    }
    if (!own) {
        dialogs_.ShowMessage(Caption(missionFile) + kInNoInstallation + Caption(startDir_) + ".");
        return std::filesystem::path();
    }
    // The remembered folder follows the player to the last campaign's installation.
    Remember(own->startDir);
    return SimulatorFolder(own->startDir);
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
    const FileType textFiles = TextFiles();
    const std::filesystem::path chosen =
        dialogs_.ChooseReportFile(startDir_, kReportPreset, textFiles);
    if (chosen.empty()) {
        return;
    }
    const TextDestination report{.file = WithExtensionOf(textFiles, chosen)};
    Attempt([&] { ShowWarnings(WriteReportTo(report, opened_, reference_, install_, files_)); });
}

void MainWindow::WriteB_Click() {
    if (!Leads(MissionButton::Write)) {
        return;
    }
    CampaignWriteBack written;
    try {
        written = WriteCampaignKeepingSimulatorFile(
            opened_, opened_.source.path,
            /*keepBackup=*/true, OwnWritesRecordBeside(places_.settingsFile), files_);
    } catch (const ChangedSinceRead&) {
        // What was massaged is not the campaign on disk any more: only a new Open can go on.
        dialogs_.ShowMessage(Caption(MissionFile()) + kChangedSinceOpened);
        opened_ = OpenedCampaign();
        view_.SetTarget(window_text::kTarget, "");
        Enter(WorkflowState::Start, kStartHint, kStartHintSecond, MissionButton::Open);
        return;
    } catch (const HeldByAnotherProgram& failure) {
        dialogs_.ShowMessage(std::string(failure.what()) + kCloseTheOtherProgram);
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
    ShowWarnings(written.written.warnings);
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
    view_.AcceptDrops(IsEnabled(state, MissionButton::Open));
}

void MainWindow::ShowWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) {
        dialogs_.ShowMessage(warning);
    }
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
