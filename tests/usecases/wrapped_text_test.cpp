// Tests of texts wrapped for a terminal: breaks at blanks, paragraphs and blank lines kept.
#include "usecases/wrapped_text.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

TEST(WrappedText, BreaksAtBlanksAndKeepsParagraphs) {
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"", ""},
        {"one two three", "one two\nthree\n"},
        {"one two\n\nthree four five", "one two\n\nthree\nfour\nfive\n"},
        {"a longerthanwidth b", "a\nlongerthanwidth\nb\n"},
        // A character of two bytes takes one column.
        {"d\xc3\xa9j\xc3\xa0 vu", "d\xc3\xa9j\xc3\xa0 vu\n"},
    };
    for (const auto& [text, wrapped] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WrappedText(text, 7), wrapped);
    }
}

}  // namespace
}  // namespace tarvik::test
