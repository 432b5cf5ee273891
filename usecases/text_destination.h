#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "campaign/campaign_records.h"
#include "campaign/mission_file.h"
#include "files/safe_file_writer.h"
#include "reference/reference_data.h"
#include "report/change_list.h"
#include "usecases/install.h"

namespace tarvik {

// Where a report or the change list goes: a file, written safely so that a failure leaves the
// old one as it was, or a stream of the front end's own (standard output).
struct TextDestination {
    std::filesystem::path file;  // when stream is null
    std::ostream* stream = nullptr;
    // Called once the whole text went to stream; throws a FileError when its reader did not
    // take all of it.
    std::function<void()> delivered = {};
};

// Refuses, with a FileError naming the file, a destination that would replace one of the
// files kept (FilesRead, unless keptFor says why they are kept); a stream replaces nothing.
void RefuseToWriteOver(const TextDestination& destination,
                       std::span<const std::filesystem::path> kept,
                       std::string_view keptFor = "which Tarvik reads");

// Refuses a destination that would replace one of the files a run on missionFile reads (read,
// as FilesRead gives them) or, as over one of them, the mission file's undo copy: the .bak a
// write keeps (beside the file a link leads to), the player's one way back.
void RefuseToWriteOverFilesOfRun(const TextDestination& destination,
                                 std::span<const std::filesystem::path> read,
                                 const std::filesystem::path& missionFile);

// The mission report of the campaign as it is in memory.
void WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                   const ReferenceData& reference);

// A report a front end asks for on its own, of the opened campaign as it is in memory: refused
// over a file the run reads and over the mission file's undo copy, then written.
void WriteReportTo(const TextDestination& destination, const OpenedCampaign& opened,
                   const ReferenceData& reference, const Install& install);

// A text written whole for its destination: a stream has taken it; a file's is held under a
// temporary name beside it until Commit puts it in the file's place, so that a text never
// committed (one of a campaign that was then not saved) leaves the old file as it was.
class PendingText {
  public:
    explicit PendingText(std::unique_ptr<SafeFileWriter> writer = nullptr)
        : writer_(std::move(writer)) {}

    void Commit();

  private:
    std::unique_ptr<SafeFileWriter> writer_;
};

PendingText PrepareReport(const TextDestination& destination, const Campaign& campaign,
                          const ReferenceData& reference);
PendingText PrepareChangeList(const TextDestination& destination,
                              const std::vector<FlightChange>& changes);

}  // namespace tarvik
