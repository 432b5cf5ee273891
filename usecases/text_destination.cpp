#include "usecases/text_destination.h"

#include <system_error>

#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "report/mission_report.h"
#include "report/text_output.h"

namespace tarvik {

void RefuseToWriteOver(const TextDestination& destination,
                       std::span<const std::filesystem::path> kept, std::string_view keptFor) {
    if (destination.stream == nullptr) {
        RefuseToReplace(destination.file, kept, keptFor);
    }
}

void WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                   const ReferenceData& reference) {
    if (destination.stream != nullptr) {
        StreamOutput output(*destination.stream);
        WriteMissionReport(output, campaign, reference);
        if (destination.delivered) {
            destination.delivered();
        }
    } else {
        WriteMissionReport(destination.file, campaign, reference);
    }
}

void WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                   const ReferenceData& reference, std::span<const std::filesystem::path> kept) {
    RefuseToWriteOver(destination, kept);
    WriteReportTo(destination, campaign, reference);
}

void WriteChangeListTo(const TextDestination& destination,
                       const std::vector<FlightChange>& changes) {
    if (destination.stream != nullptr) {
        *destination.stream << ChangeListText(changes);
        if (destination.delivered) {
            destination.delivered();
        }
    } else {
        WriteChangeList(destination.file, changes);
    }
}

void TakeBack(const TextDestination& destination) {
    if (destination.stream == nullptr) {
        std::error_code ignored;
        std::filesystem::remove(FileBehindLinks(destination.file), ignored);
    }
}

}  // namespace tarvik
