// The item reader: a comma-separated text read one item at a time, a failure naming its line.
#include "reference/item_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "reference/printable_text.h"

namespace tarvik {
namespace {

// Moves a single cursor through a text held in memory and hands out items on request; the caller
// supplies the layout by asking for text or numbers in file order. Each read first records where
// its item starts, then consumes the item and at most one separator, leaving the cursor ready for
// the next read. Failure messages are built from those recorded marks, because the cursor has
// usually moved on by then. Section and row names affect only the messages, never the parsing.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How much of an item or a line a message quotes.
constexpr std::size_t kQuotedLength = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Notepad's "Unicode" is UTF-16: a byte order mark, or a NUL byte beside every letter of plain
// English text. Read byte by byte it would be a NUL for every second item.
bool IsUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return true;
    }
    // At most two pairs of bytes are looked at, and all of them must show the same pattern: a
    // letter then NUL, twice, is little endian, and the reverse is big endian. A text under two
    // bytes has no pair and passes as not UTF-16.
    const std::size_t pairs = std::min<std::size_t>(2, text.size() / 2);
    bool littleEndian = pairs > 0;
    bool bigEndian = pairs > 0;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const char first = text[2 * pair];
        const char second = text[2 * pair + 1];
        littleEndian = littleEndian && first != '\0' && second == '\0';
        bigEndian = bigEndian && first == '\0' && second != '\0';
    }
    return littleEndian || bigEndian;
}

// "+5" is read as 5; from_chars takes only a minus sign.
std::string_view WithoutPlusSign(std::string_view token) {
    // "+-5" keeps its plus sign so that from_chars rejects it instead of reading -5. A lone "+" is
    // left whole and fails too.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-') {
        token.remove_prefix(1);
    }
    return token;
}

}  // namespace

ItemReader::ItemReader(std::string text, std::string fileName)
    : text_(std::move(text)), fileName_(std::move(fileName)) {
    if (IsUtf16(text_)) {
        throw SetupError(SetupErrorNumber::SavedAsUtf16,
                         fileName_ +
                             ": the file is saved as UTF-16 (Notepad's \"Unicode\"); save it "
                             "as ANSI or UTF-8 instead");
    }
    // Editors that save as UTF-8 may put a byte order mark before the first heading.
    if (std::string_view(text_).starts_with(kByteOrderMark)) {
        position_ = lineStart_ = kByteOrderMark.size();
    }
}

void ItemReader::BeginSection(std::string section) {
    section_ = std::move(section);
}

// StartItem raises the column before the item is read, so starting from 0 makes the first item of
// the row column 1.
void ItemReader::BeginRow(std::string row) {
    row_ = std::move(row);
    column_ = 0;
}

bool ItemReader::AtLineEnd() const {
    return !AtEnd() && (text_[position_] == '\n' || text_[position_] == '\r');
}

bool ItemReader::AtSeparator() const {
    return AtLineEnd() || (!AtEnd() && text_[position_] == ',');
}

void ItemReader::SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[position_])) {
        ++position_;
    }
}

// Callers check AtEnd first. Line ends must be crossed here and not by a bare increment, or line_
// and lineStart_ go stale; CR LF is consumed in one call and so counts as one line.
void ItemReader::Step() {
    if (!AtLineEnd()) {
        ++position_;
        return;
    }
    const bool carriageReturn = text_[position_] == '\r';
    ++position_;
    if (carriageReturn && !AtEnd() && text_[position_] == '\n') {
        ++position_;
    }
    ++line_;
    lineStart_ = position_;
}

// Takes one separator at most, so "5,,7" still holds an empty item between its commas.
void ItemReader::SkipSeparator() {
    if (AtSeparator()) {
        Step();
    }
}

// Blanks go first so that the marks point at the item itself. A file that ends right after a comma
// has no empty last item: asking for one fails here.
void ItemReader::StartItem(std::string_view item) {
    SkipBlanks();
    if (AtEnd()) {
        FailAtEnd(item);
    }
    itemLine_ = line_;
    itemStart_ = position_;
    itemLineStart_ = lineStart_;
    ++column_;
}

std::string ItemReader::Text(std::string_view item) {
    StartItem(item);
    if (text_[position_] == '"') {
        Step();
        const std::size_t start = position_;
        while (!AtEnd() && text_[position_] != '"') {
            Step();
        }
        if (AtEnd()) {
            throw SetupError(SetupErrorNumber::EndsEarly,
                             fileName_ + " line " + std::to_string(LastLine()) +
                                 ": the file ends inside the double quotes of " +
                                 std::string(item) + " opened on line " +
                                 std::to_string(itemLine_));
        }
        // A forgotten closing quote swallows the rows after it and may only surface as a later
        // failure, so the two lines are kept for Whereabouts until another text spanning lines
        // replaces them.
        if (line_ != itemLine_) {
            quoteOpenedOn_ = itemLine_;
            quoteClosedOn_ = line_;
        }
        std::string value = text_.substr(start, position_ - start);
        Step();
        while (!AtEnd() && !AtSeparator()) {
            Step();
        }
        SkipSeparator();
        return value;
    }
    const std::size_t start = position_;
    // end stays one past the last character that is not a blank, so "Low Alt  ," gives "Low Alt"
    // with its inner blank kept. An empty item leaves end equal to start and gives an empty
    // string.
    std::size_t end = position_;
    while (!AtEnd() && !AtSeparator()) {
        if (!IsBlank(text_[position_])) {
            end = position_ + 1;
        }
        Step();
    }
    SkipSeparator();
    return text_.substr(start, end - start);
}

// Clearing the row name keeps a failure after the heading from being blamed on the row before it.
void ItemReader::Heading(std::string_view item) {
    BeginRow("");
    Text(item);
}

// The returned view points into text_, which no method changes after construction. "12 34" holds
// two numbers, while in "12 ,34" the comma must be skipped along with the blank, or the next read
// would find an empty item.
std::string_view ItemReader::NumberToken(std::string_view item) {
    StartItem(item);
    const std::size_t start = position_;
    while (!AtEnd() && !AtSeparator() && !IsBlank(text_[position_])) {
        ++position_;
    }
    const std::string_view token = std::string_view(text_).substr(start, position_ - start);
    // Blanks after the number end it; when a separator follows them, it belongs to the number.
    SkipBlanks();
    SkipSeparator();
    if (token.empty()) {
        FailAtItem(SetupErrorNumber::NumberMalformed,
                   std::string(item) + " should be a number, but the item is empty");
    }
    return token;
}

std::int16_t ItemReader::Int(std::string_view item) {
    const std::string_view token = NumberToken(item);
    const std::string_view digits = WithoutPlusSign(token);
    // Parsing into 64 bits lets 40000 be reported as out of range instead of malformed. "3.5"
    // stops at the point, so the end test calls it malformed; a digit string too long even for 64
    // bits is still consumed whole and reaches the range test.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::invalid_argument || end != digits.data() + digits.size()) {
        FailAtItem(SetupErrorNumber::NumberMalformed,
                   std::string(item) + " should be a whole number, not " + QuotedItem());
    }
    if (error == std::errc::result_out_of_range ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        FailAtItem(SetupErrorNumber::NumberOutOfRange, std::string(item) + " is " +
                                                           std::string(token) +
                                                           ", outside the range -32768 to 32767");
    }
    return static_cast<std::int16_t>(value);
}

double ItemReader::Double(std::string_view item) {
    const std::string_view token = NumberToken(item);
    const std::string_view digits = WithoutPlusSign(token);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars accepts "inf" and "nan", which the isfinite test turns away. A number such as
    // 1e999 passes this test and is reported as out of range below.
    if (error == std::errc::invalid_argument || end != digits.data() + digits.size() ||
        (error == std::errc{} && !std::isfinite(value))) {
        FailAtItem(SetupErrorNumber::NumberMalformed,
                   std::string(item) + " should be a number, not " + QuotedItem());
    }
    if (error == std::errc::result_out_of_range) {
        FailAtItem(SetupErrorNumber::NumberOutOfRange,
                   std::string(item) + " is " + std::string(token) + ", out of range");
    }
    return value;
}

void ItemReader::FailAtItem(SetupErrorNumber number, const std::string& problem) const {
    throw SetupError(
        number, fileName_ + " line " + std::to_string(itemLine_) + ": " + problem + Whereabouts());
}

// Reads the item from the file again because a number token stops at the first blank: for "twelve
// men" the message shows both words, not just "twelve".
std::string ItemReader::QuotedItem() const {
    const std::string_view rest = std::string_view(text_).substr(itemStart_);
    if (rest.starts_with('"')) {
        // Without a closing quote, find returns npos, and the length npos - 1 still takes
        // everything that is left.
        const std::string_view inner = rest.substr(1, rest.find('"', 1) - 1);
        return "the quoted text \"" + PrintableStart(inner, kQuotedLength) + "\"";
    }
    std::string_view item = rest.substr(0, rest.find_first_of(",\r\n"));
    while (!item.empty() && IsBlank(item.back())) {
        item.remove_suffix(1);
    }
    return "\"" + PrintableStart(item, kQuotedLength) + "\"";
}

std::string ItemReader::Whereabouts() const {
    std::string where;
    if (!row_.empty()) {
        where += "; Tarvik expected column " + std::to_string(column_) + " of " + row_ + " there";
    }
    if (quoteOpenedOn_ != 0) {
        where += "; the text in double quotes opened on line " + std::to_string(quoteOpenedOn_) +
                 " runs on to line " + std::to_string(quoteClosedOn_);
    }
    // The item's own line start is used, since lineStart_ may already belong to the next line once
    // the separator has been skipped.
    const std::string_view rest = std::string_view(text_).substr(itemLineStart_);
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    where += "; line " + std::to_string(itemLine_) +
             (line.empty() ? " is empty" : " begins: " + PrintableStart(line, kQuotedLength));
    return where;
}

// Meant for a cursor at the end of the text: two lines that both close with a line end leave line_
// at 3, and 2 is reported.
int ItemReader::LastLine() const {
    // A line end that closes the file closes its last line; it starts no new one.
    const bool endsWithLineEnd = !text_.empty() && (text_.back() == '\n' || text_.back() == '\r');
    return endsWithLineEnd && line_ > 1 ? line_ - 1 : line_;
}

// The section name is followed by "are complete", so BeginSection needs a plural phrase.
void ItemReader::FailAtEnd(std::string_view item) const {
    throw SetupError(SetupErrorNumber::EndsEarly,
                     fileName_ + " line " + std::to_string(LastLine()) + ": the file ends before " +
                         section_ + " are complete (" + std::string(item) + " is missing)");
}

}  // namespace tarvik
