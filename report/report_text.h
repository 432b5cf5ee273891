// The report's lines, formatted through a buffer of fixed size into an output.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "report/text_output.h"

namespace tarvik {

// The lines of a report, formatted through a buffer of fixed size into an output: numbers are
// written straight into the buffer, and the output gets the text in pieces of exactly the
// buffer's size (the last one shorter), which a SafeFileWriter passes on without copying
// them again. A report of any length takes the same little memory. Finish hands on the rest.
class ReportText {
  public:
    static constexpr std::size_t kPieceSize = 65536;

    explicit ReportText(TextOutput& output) : output_(output) {}
    ReportText(const ReportText&) = delete;
    ReportText& operator=(const ReportText&) = delete;

    ReportText& Text(std::string_view text) {
        if (text.size() > kPieceSize || text.size() > kPieceSize - used_) {
            return Spill(text);
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }

    // Sign place, digits, one trailing blank: " 5 ", "-3 ".
    template <std::integral Number>
    ReportText& Printed(Number value) {
        return AppendNumber(value, true);
    }

    // Plain digits with "-" for a negative value.
    template <std::integral Number>
    ReportText& Joined(Number value) {
        return AppendNumber(value, false);
    }

    // Blanks up to the start of the next 14-column print zone.
    ReportText& NextZone();

    void EndLine() {
        Text("\r\n");
        lineStart_ = Position();
    }

    // A blank line holds a single blank.
    void BlankLine() { Text(" ").EndLine(); }

    void Finish() { Flush(); }

  private:
    static constexpr std::size_t kLongestPrinted = 21;  // "-9223372036854775808 "

    // Digits of the number's own width, where narrow numbers convert faster, written straight
    // into the buffer unless it is too full for them.
    template <std::integral Number>
    ReportText& AppendNumber(Number value, bool printed) {
        static_assert(std::is_signed_v<Number> || sizeof(Number) < sizeof(std::int64_t),
                      "only numbers that fit into 64 signed bits");
        if (kPieceSize - used_ < kLongestPrinted) {
            return NumberAcrossPieces(value, printed);
        }
        if (printed && (!std::is_signed_v<Number> || value >= 0)) {
            buffer_[used_++] = ' ';
        }
        char* const end =
            std::to_chars(buffer_.data() + used_, buffer_.data() + kPieceSize, value).ptr;
        used_ = static_cast<std::size_t>(end - buffer_.data());
        if (printed) {
            buffer_[used_++] = ' ';
        }
        return *this;
    }

    // Characters from the start of the text.
    std::size_t Position() const { return handedOn_ + used_; }

    ReportText& Spill(std::string_view text);
    ReportText& NumberAcrossPieces(std::int64_t value, bool printed);
    void Flush();

    TextOutput& output_;
    std::array<char, kPieceSize> buffer_;
    std::size_t used_ = 0;
    std::size_t handedOn_ = 0;
    std::size_t lineStart_ = 0;
};

}  // namespace tarvik
