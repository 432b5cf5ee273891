#include "report/report_text.h"

namespace tarvik {

namespace {

constexpr std::size_t kPrintZoneWidth = 14;

}  // namespace

ReportText& ReportText::NextZone() {
    const std::size_t blanks = kPrintZoneWidth - (Position() - lineStart_) % kPrintZoneWidth;
    MakeRoom(blanks);
    std::memset(buffer_.data() + used_, ' ', blanks);
    used_ += blanks;
    return *this;
}

// A text longer than the room left: the buffer goes first, and a text longer than the whole
// buffer goes on by itself.
ReportText& ReportText::LongText(std::string_view text) {
    Flush();
    if (text.size() > kBufferSize) {
        output_.Write(text);
        handedOn_ += text.size();
    } else {
        std::memcpy(buffer_.data(), text.data(), text.size());
        used_ = text.size();
    }
    return *this;
}

void ReportText::Flush() {
    if (used_ > 0) {
        output_.Write(std::string_view(buffer_.data(), used_));
        handedOn_ += used_;
        used_ = 0;
    }
}

}  // namespace tarvik
