// The report's lines, formatted through a buffer of fixed size into an output.
#include "report/report_text.h"

#include <algorithm>

#include "files/safe_file_writer.h"

namespace tarvik {

// The pieces a report hands to a SafeFileOutput go to the file without a copy only while they
// are at least as large as the writer's buffer.
static_assert(ReportText::kPieceSize >= SafeFileWriter::kBufferSize);

namespace {

constexpr std::size_t kPrintZoneWidth = 14;
constexpr std::string_view kZoneBlanks = "              ";
static_assert(kZoneBlanks.size() == kPrintZoneWidth);

}  // namespace

ReportText& ReportText::NextZone() {
    const std::size_t column = Position() - lineStart_;
    return Text(kZoneBlanks.substr(column % kPrintZoneWidth));
}

// A text longer than the room left fills the buffer to the brim, the full buffer goes on, and
// so on with the rest.
ReportText& ReportText::Spill(std::string_view text) {
    while (!text.empty()) {
        const std::size_t part = std::min(text.size(), kPieceSize - used_);
        std::memcpy(buffer_.data() + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
        if (used_ == kPieceSize) {
            Flush();
        }
    }
    return *this;
}

// The number is made in a little buffer of its own and goes in like any text.
ReportText& ReportText::NumberAcrossPieces(std::int64_t value, bool printed) {
    std::array<char, kLongestPrinted + 1> digits{};
    char* start = digits.data();
    if (printed && value >= 0) {
        *start++ = ' ';
    }
    char* end = std::to_chars(start, digits.data() + digits.size(), value).ptr;
    if (printed) {
        *end++ = ' ';
    }
    return Spill(std::string_view(digits.data(), end));
}

void ReportText::Flush() {
    if (used_ > 0) {
        output_.Write(std::string_view(buffer_.data(), used_));
        handedOn_ += used_;
        used_ = 0;
    }
}

}  // namespace tarvik
