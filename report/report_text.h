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
// written straight into the buffer, and the output gets the text in large pieces, so a report
// of any length takes the same little memory. Finish hands on what is left.
class ReportText {
  public:
    explicit ReportText(TextOutput& output) : output_(output) {}
    ReportText(const ReportText&) = delete;
    ReportText& operator=(const ReportText&) = delete;

    ReportText& Text(std::string_view text) {
        if (text.size() > kBufferSize || text.size() > kBufferSize - used_) {
            return LongText(text);
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }

    // Sign place, digits, one trailing blank: " 5 ", "-3 ".
    template <std::integral Number>
    ReportText& Printed(Number value) {
        MakeRoom(kLongestNumber + 2);
        if (!std::is_signed_v<Number> || value >= 0) {
            buffer_[used_++] = ' ';
        }
        AppendDigits(value);
        buffer_[used_++] = ' ';
        return *this;
    }

    // Plain digits with "-" for a negative value.
    template <std::integral Number>
    ReportText& Joined(Number value) {
        MakeRoom(kLongestNumber);
        AppendDigits(value);
        return *this;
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
    static constexpr std::size_t kBufferSize = 65536;
    static constexpr std::size_t kLongestNumber = 20;  // "-9223372036854775808"

    void MakeRoom(std::size_t size) {
        if (kBufferSize - used_ < size) {
            Flush();
        }
    }

    // Digits of the number's own width: narrow numbers convert faster.
    template <std::integral Number>
    void AppendDigits(Number value) {
        char* const end =
            std::to_chars(buffer_.data() + used_, buffer_.data() + kBufferSize, value).ptr;
        used_ = static_cast<std::size_t>(end - buffer_.data());
    }

    // Characters from the start of the text.
    std::size_t Position() const { return handedOn_ + used_; }

    ReportText& LongText(std::string_view text);
    void Flush();

    TextOutput& output_;
    std::array<char, kBufferSize> buffer_;
    std::size_t used_ = 0;
    std::size_t handedOn_ = 0;
    std::size_t lineStart_ = 0;
};

}  // namespace tarvik
