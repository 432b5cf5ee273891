#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"
#include "report/change_list.h"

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

// The mission report of the campaign as it is in memory.
void WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                   const ReferenceData& reference);

// A report a front end asks for on its own: refused over a file the run reads, then written.
void WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                   const ReferenceData& reference, std::span<const std::filesystem::path> kept);

void WriteChangeListTo(const TextDestination& destination,
                       const std::vector<FlightChange>& changes);

// Removes the file a text was written to (through links, the file they lead to): it describes
// a campaign that was then not saved. Nothing for a stream.
void TakeBack(const TextDestination& destination);

}  // namespace tarvik
