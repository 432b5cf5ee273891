// Where a report or the change list goes: a stream, or a file written safely.
#include "usecases/text_destination.h"

#include "files/safe_file_writer.h"
#include "report/mission_report.h"
#include "report/text_output.h"
#include "usecases/kept_files.h"

namespace tarvik {

namespace {

// A report or a change list needs no flush of its own to the disk: it can be made again.
std::unique_ptr<SafeFileWriter> TextWriter(const TextDestination& destination, FileSystem& files) {
    return std::make_unique<SafeFileWriter>(destination.file,
                                            SafeWriteOptions{.forceToDisk = false}, files);
}

// Tells the front end that the stream was handed the whole text. The callback is optional, and a
// FileError it throws passes through the Prepare function to the caller.
void Delivered(const TextDestination& destination) {
    if (destination.delivered) {
        destination.delivered();
    }
}

}  // namespace

std::vector<std::string> PendingText::Commit() {
    // No writer means that a stream took the text while it was prepared, so nothing is left to put
    // in place and there are no warnings.
    if (!writer_) {
        return {};
    }
    return writer_->Commit().warnings;
}

// A stream, when set, wins over the file: the report goes out at once and the result holds no
// writer. Otherwise the result owns the writer, and the file waits for Commit.
PendingText PrepareReport(const TextDestination& destination, const Campaign& campaign,
                          const ReferenceData& reference, FileSystem& files) {
    if (destination.stream != nullptr) {
        StreamOutput output(*destination.stream);
        WriteMissionReport(output, campaign, reference);
        Delivered(destination);
        return PendingText();
    }
    std::unique_ptr<SafeFileWriter> writer = TextWriter(destination, files);
    SafeFileOutput output(*writer);
    WriteMissionReport(output, campaign, reference);
    // Flushed before the writer is handed on, so that the text is written out before the caller
    // goes on to save the campaign, not first at Commit.
    writer->Flush();
    return PendingText(std::move(writer));
}

PendingText PrepareChangeList(const TextDestination& destination,
                              const std::vector<FlightChange>& changes, FileSystem& files) {
    if (destination.stream != nullptr) {
        *destination.stream << ChangeListText(changes);
        // Comes after the insertion, as the callback judges whether the reader took all of the
        // text.
        Delivered(destination);
        return PendingText();
    }
    std::unique_ptr<SafeFileWriter> writer = TextWriter(destination, files);
    writer->Write(ChangeListText(changes));
    writer->Flush();
    return PendingText(std::move(writer));
}

std::vector<std::string> WriteReportTo(const TextDestination& destination, const Campaign& campaign,
                                       const ReferenceData& reference, FileSystem& files) {
    return PrepareReport(destination, campaign, reference, files).Commit();
}

std::vector<std::string> WriteReportTo(const TextDestination& destination,
                                       const OpenedCampaign& opened, const ReferenceData& reference,
                                       const Install& install, FileSystem& files) {
    // Must come before the write: once that has committed, a kept file would already be replaced.
    KeptFiles(opened, install).RefuseText(destination);
    return WriteReportTo(destination, opened.campaign, reference, files);
}

}  // namespace tarvik
