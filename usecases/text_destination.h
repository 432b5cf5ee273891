// Where a report or the change list goes, and a text held back until its campaign is written.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "campaign/mission_file.h"
#include "files/file_system.h"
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

// The mission report of the campaign as it is in memory; the write's warnings come back.
std::vector<std::string> WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                                       const ReferenceData& reference,
                                       FileSystem& files = SystemFileSystem());

// A report a front end asks for on its own, of the opened campaign as it is in memory: refused
// over the files the run keeps (KeptFiles), then written. What the player should know of the
// write that succeeded comes back (SafeWriteResult::warnings).
std::vector<std::string> WriteReportTo(const TextDestination& destination,
                                       const OpenedCampaign& opened, const ReferenceData& reference,
                                       const Install& install,
                                       FileSystem& files = SystemFileSystem());

// A text written whole for its destination: a stream has taken it; a file's is held under a
// temporary name beside it until Commit puts it in the file's place, so that a text never
// committed (one of a campaign that was then not saved) leaves the old file as it was.
class PendingText {
  public:
    explicit PendingText(std::unique_ptr<SafeFileWriter> writer = nullptr)
        : writer_(std::move(writer)) {}

    // Puts the text in its file's place; what the player should know of that write comes back
    // (SafeWriteResult::warnings), none for a stream.
    std::vector<std::string> Commit();

  private:
    std::unique_ptr<SafeFileWriter> writer_;
};

PendingText PrepareReport(const TextDestination& destination, const Campaign& campaign,
                          const ReferenceData& reference, FileSystem& files = SystemFileSystem());
PendingText PrepareChangeList(const TextDestination& destination,
                              const std::vector<FlightChange>& changes,
                              FileSystem& files = SystemFileSystem());

}  // namespace tarvik
