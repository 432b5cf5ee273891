// The massage job: one whole massage of a mission file, as the command line runs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "massage/common/message_sink.h"
#include "massage/common/random_sequence.h"
#include "massage/massage_sequence.h"
#include "reference/reference_data.h"
#include "usecases/install.h"
#include "usecases/shown_problems.h"
#include "usecases/text_destination.h"

namespace tarvik {

// One whole massage of a mission file, as the command line runs it: open, report before,
// massage, report after and change list, write.
struct MassageJob {
    std::filesystem::path missionFile;
    // Where the massaged campaign goes: the mission file itself for a write in place.
    std::filesystem::path target;
    bool dryRun = false;  // everything but the mission file is written
    bool keepBackup = true;
    // Tarvik's record of the mission files it wrote (OwnWritesRecord), by which a massage of one
    // of them keeps the simulator's file as its .bak; none when empty.
    std::filesystem::path ownWrites;
    std::uint32_t seed = SeededRandomSequence::kFixedSeed;
    std::optional<TextDestination> reportBefore;
    std::optional<TextDestination> reportAfter;
    std::optional<TextDestination> changes;
    // Told once, before the massage, the first of the problems that the campaign check finds
    // in the campaign as read, and how many more there are; not told when there are none. The
    // massage goes on all the same, as the window's does.
    std::function<void(const ShownProblems& problems)> warn;
};

struct MassageJobResult {
    MassageOutcome outcome;
    // Whether the mission file was written: not in a dry run, nor when the massage dropped the
    // player's own flight (outcome.mayWrite).
    bool written = false;
    std::string target;  // the target as the player reads it
    std::string backup;  // where the previous file was kept; empty when none was
    // The .bak left as it was, as it holds the simulator's file and the file replaced was one
    // Tarvik wrote; empty when none was.
    std::string simulatorFileKept;
    // Why the record of Tarvik's own writes could not take the file written; empty when it did.
    std::string recordProblem;
    // What the player should know of the writes that succeeded, the campaign's and the texts'
    // (SafeWriteResult::warnings): a file of Tarvik's own left beside one, named.
    std::vector<std::string> warnings;
    // Bytes after the last record of the mission file as read, which a write leaves out.
    std::uint64_t bytesAfterRecords = 0;
};

// Runs the job. A write of the mission file that was stopped half way is ended first
// (RecoverInterruptedWrite), and told among the messages; a dry run only tells it. Before
// anything is written, every destination is checked against the files
// the run keeps (KeptFiles): the campaign may go back over its mission file but replace no other
// file it reads, nor its undo copy, and no text may replace one of them or the target. Every
// text (the reports before and after, the change list) is written before the mission file, so
// that one that fails leaves the mission file untouched, and takes the place of its file only
// once the campaign is written: a failing or refused write replaces no text. The campaign is
// written as WriteCampaignKeepingSimulatorFile writes it, so that a .bak keeps the simulator's
// file. Failures throw; one after the mission file was changed is a FailedAfterChange, which
// says that the campaign was written all the same, or where its previous file is. The massage's
// messages go to messages. Every file is written through files.
MassageJobResult RunMassageJob(const MassageJob& job, const Install& install,
                               const ReferenceData& reference, MessageSink& messages,
                               FileSystem& files = SystemFileSystem());

}  // namespace tarvik
