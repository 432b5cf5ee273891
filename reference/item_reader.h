#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reference/setup_error.h"

namespace tarvik {

// Reads a comma-separated text file one item at a time. Items are separated by commas or line
// ends (LF, CR LF or a lone CR), so a row may be spread over several lines, and an empty line
// is one empty item. Blanks before an item are skipped. Every failure is a SetupError naming
// the file and the line.
class ItemReader {
  public:
    ItemReader(std::string text, std::string fileName);

    // Names the part of the layout now being read, for the message when the file ends early,
    // e.g. "the patrol rows".
    void BeginSection(std::string section);

    // A text item: in double quotes it runs to the next double quote (commas and line ends
    // inside belong to it) and whatever follows the closing quote up to the next separator is
    // dropped; otherwise it runs to the next comma or line end, without its trailing blanks.
    // item names what the layout expects here, for the messages.
    std::string Text(std::string_view item);
    // A heading is one text item, read and dropped.
    void Heading(std::string_view item);
    // A number item ends at a comma, a blank or a line end; a separator after nothing but
    // blanks belongs to it. An int lies within -32768..32767.
    std::int16_t Int(std::string_view item);
    double Double(std::string_view item);

    // Fails with the line on which the last item read began.
    [[noreturn]] void FailAtItem(SetupErrorNumber number, const std::string& problem) const;

  private:
    bool AtEnd() const { return position_ >= text_.size(); }
    bool AtLineEnd() const;
    bool AtSeparator() const;
    void SkipBlanks();
    // Moves past one character, or past one whole line end.
    void Step();
    void SkipSeparator();
    void StartItem(std::string_view item);
    std::string_view NumberToken(std::string_view item);
    int LastLine() const;
    [[noreturn]] void FailAtEnd(std::string_view item) const;

    std::string text_;
    std::string fileName_;
    std::string section_;
    std::size_t position_ = 0;
    int line_ = 1;
    int itemLine_ = 1;
};

}  // namespace tarvik
