// Tests of printable text: what is escaped, and a start never cut inside a character.
#include "reference/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik::test {
namespace {

TEST(PrintableTextTest, EscapesWhatIsNotPrintableText) {
    // Control bytes and bytes that form no UTF-8 character: an ANSI letter, a lone
    // continuation byte, an overlong slash, a UTF-16 surrogate, a character cut off at the end.
    EXPECT_EQ(Printable(std::string("a\0b\tc\x1A\x7F", 7)), "a\\0b\\x09c\\x1A\\x7F");
    EXPECT_EQ(Printable("Rh\xF4ne \x80 \xC0\xAF \xED\xA0\x80 \xE2\x82"),
              "Rh\\xF4ne \\x80 \\xC0\\xAF \\xED\\xA0\\x80 \\xE2\\x82");
    // Characters of UTF-8 pass unchanged.
    EXPECT_EQ(Printable("M\xC3\xBCller \xE2\x80\xA6 \xF0\x9F\x9B\xA9"),
              "M\xC3\xBCller \xE2\x80\xA6 \xF0\x9F\x9B\xA9");
}

TEST(PrintableTextTest, StartIsCutBeforeACharacterItWouldSplit) {
    EXPECT_EQ(PrintableStart("abc", 3), "abc");
    EXPECT_EQ(PrintableStart("abcd", 3), "abc...");
    // "\xC3\xBC" is one character; a cut after its first byte leaves it out whole.
    EXPECT_EQ(PrintableStart("ab\xC3\xBCz", 3), "ab...");
    EXPECT_EQ(PrintableStart("ab\xC3\xBCz", 4), "ab\xC3\xBC...");
    // ANSI bytes are no UTF-8 characters: the cut falls where the limit says.
    EXPECT_EQ(PrintableStart("\x80\x80\x80\x80\x80\x80", 5), "\\x80\\x80\\x80\\x80\\x80...");
}

}  // namespace
}  // namespace tarvik::test
