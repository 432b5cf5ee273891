// The item reader: a comma-separated text read one item at a time, a failure naming its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reference/setup_error.h"

namespace tarvik {

// Reads a comma-separated text file one item at a time. Items are separated by commas or line
// ends (LF, CR LF or a lone CR), so a row may be spread over several lines, and an empty line
// is one empty item. Blanks before an item are skipped. Every failure is a SetupError naming
// the file and the line; a text saved as UTF-16 is refused at once.
class ItemReader {
  public:
    ItemReader(std::string text, std::string fileName);

    // Names the part of the layout now being read, for the message when the file ends early,
    // e.g. "the patrol rows".
    void BeginSection(std::string section);
    // Names the row whose items follow, e.g. "patrol row 3"; a failure names the row and the
    // column it expected, since a fault further up shows only where the rows went wrong.
    void BeginRow(std::string row);

    // A text item: in double quotes it runs to the next double quote (commas and line ends
    // inside belong to it) and whatever follows the closing quote up to the next separator is
    // dropped; otherwise it runs to the next comma or line end, without its trailing blanks.
    // item names what the layout expects here, for the messages.
    std::string Text(std::string_view item);
    // A heading is one text item, read and dropped; it belongs to no row.
    void Heading(std::string_view item);
    // A number item ends at a comma, a blank or a line end; a separator after nothing but
    // blanks belongs to it. An int lies within -32768..32767.
    std::int16_t Int(std::string_view item);
    double Double(std::string_view item);

    // Fails with the line on which the last item read began, the item as it stands there and
    // the start of that line.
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
    // The last item read as it stands in the file, quoted for a message.
    std::string QuotedItem() const;
    // Where the reader was when the last item failed: its row and column, a text in double
    // quotes that ran over a line end, and the start of the item's line.
    std::string Whereabouts() const;
    int LastLine() const;
    [[noreturn]] void FailAtEnd(std::string_view item) const;

    std::string text_;
    std::string fileName_;
    std::string section_;
    std::string row_;
    int column_ = 0;
    std::size_t position_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
    int itemLine_ = 1;
    std::size_t itemStart_ = 0;
    std::size_t itemLineStart_ = 0;
    // The last text in double quotes that spanned lines: the lines of its two quotes.
    int quoteOpenedOn_ = 0;
    int quoteClosedOn_ = 0;
};

}  // namespace tarvik
