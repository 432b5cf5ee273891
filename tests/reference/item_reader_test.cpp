// Tests of the item reader: the item rules, and failures naming the line and the item.
#include "reference/item_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tarvik::test {
namespace {

// Reads one item per letter of kinds (t text, i int, d double) and gives each as text.
std::vector<std::string> ReadItems(const std::string& text, const std::string& kinds) {
    // The second argument is the file name that the reader puts into its messages.
    ItemReader in(text, "f.ini");
    in.BeginSection("the test rows");
    in.BeginRow("the test row");
    std::vector<std::string> items;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        // Items are numbered from 1, and the failure cases expect these same names in the
        // messages.
        const std::string item = "item " + std::to_string(index + 1);
        // A fresh stream for each item keeps the values apart. Its default format shortens
        // doubles, so .5 comes back as "0.5", +2 as "2" and 1e-2 as "0.01".
        std::ostringstream value;
        switch (kinds[index]) {
            case 't':
                value << in.Text(item);
                break;
            case 'i':
                value << in.Int(item);
                break;
            // Any letter other than t and i is read as a double.
            default:
                value << in.Double(item);
                break;
        }
        items.push_back(value.str());
    }
    // Reading stops when the letters run out, so text left over after the last item goes
    // unnoticed.
    return items;
}

// The text, the kinds to read from it and the items expected. The whole lists are compared, so
// items needs one entry for each letter of kinds.
struct ItemCase {
    const char* name;
    std::string text;
    std::string kinds;
    std::vector<std::string> items;
};

// Shows the short case name in test output instead of the fields, whose texts hold line ends and
// control bytes.
void PrintTo(const ItemCase& itemCase, std::ostream* out) {
    *out << itemCase.name;
}

class ItemRulesTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemRulesTest, ReadsTheItems) {
    EXPECT_EQ(ReadItems(GetParam().text, GetParam().kinds), GetParam().items);
}

// Three line ends occur here: LF, CR LF and a lone CR, and each separates items. A blank ends a
// number, so "12 13,14" is three items, but a separator after the blanks still belongs to that
// number: "12  \\r\\n13" gives 12 and 13 with no empty item between. Text keeps its inner blanks.
// In the byte order mark case the quote must be the first character after the mark, or "h,x" would
// split at its comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemRulesTest,
    ::testing::Values(
        ItemCase{"CommasAndBothLineEndsSeparate",
                 "a,1\nb,2\r\nc,3\rd",
                 "tititit",
                 {"a", "1", "b", "2", "c", "3", "d"}},
        ItemCase{"BlanksAroundTextAreNotPartOfIt", "  a b \t,\tx", "tt", {"a b", "x"}},
        ItemCase{"QuotedTextKeepsCommasAndLineEnds",
                 "\"a, b\r\nc\",\"\",d",
                 "ttt",
                 {"a, b\r\nc", "", "d"}},
        ItemCase{"AfterTheClosingQuoteTheRestIsDropped",
                 "\"a\" junk, 5\r\n\"b\"x\r\n6",
                 "titi",
                 {"a", "5", "b", "6"}},
        ItemCase{"AQuoteInsideUnquotedTextIsText", "ab\"c,d", "tt", {"ab\"c", "d"}},
        ItemCase{"EmptyItemsBetweenCommasAndOnEmptyLines",
                 "a,,b\r\n\r\nc",
                 "ttttt",
                 {"a", "", "b", "", "c"}},
        ItemCase{"ABlankEndsANumber", "12 13,14", "iii", {"12", "13", "14"}},
        ItemCase{
            "ASeparatorAfterBlanksBelongsToTheNumber", "12  \r\n13 ,x", "iit", {"12", "13", "x"}},
        ItemCase{"Doubles",
                 "0.25,-1.5,.5,+2,1e-2,7",
                 "dddddd",
                 {"0.25", "-1.5", "0.5", "2", "0.01", "7"}},
        ItemCase{"IntLimits", "-32768,32767,+5,007", "iiii", {"-32768", "32767", "5", "7"}},
        ItemCase{"AByteOrderMarkIsSkipped", "\xEF\xBB\xBF\"h,x\",3", "ti", {"h,x", "3"}}),
    CaseName());

// Like ItemCase, but reading must fail, and message is the complete text of the error. Kinds must
// reach at least as far as the failing item, or nothing is thrown.
struct ItemFailureCase {
    const char* name;
    std::string text;
    std::string kinds;
    std::string message;
};

void PrintTo(const ItemFailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

// Shared by the three UTF-16 cases. It names neither a line nor an item, because the file is
// refused as a whole.
const std::string kUtf16Message =
    "Error # 8 f.ini: the file is saved as UTF-16 (Notepad's \"Unicode\"); save it as ANSI or "
    "UTF-8 instead";

class ItemFailureTest : public ::testing::TestWithParam<ItemFailureCase> {};

TEST_P(ItemFailureTest, NamesTheLineAndTheItem) {
    // The lambda needs no capture because GetParam is static. Given a plain string, ThrowsMessage
    // asks for an equal message, not just a part of it, so any change of wording in the reader
    // must be repeated in the cases. Another exception type fails the test as well.
    EXPECT_THAT([] { ReadItems(GetParam().text, GetParam().kinds); },
                ::testing::ThrowsMessage<SetupError>(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemFailureTest,
    ::testing::Values(
        ItemFailureCase{"EndsAfterTheLastLineEnd", "a,1\r\n", "tit",
                        "Error # 3 f.ini line 1: the file ends before the test rows are complete "
                        "(item 3 is missing)"},
        ItemFailureCase{"EndsWithoutALineEnd", "a\n1 ", "tit",
                        "Error # 3 f.ini line 2: the file ends before the test rows are complete "
                        "(item 3 is missing)"},
        ItemFailureCase{"EndsAfterATrailingComma", "a,1,", "tit",
                        "Error # 3 f.ini line 1: the file ends before the test rows are complete "
                        "(item 3 is missing)"},
        ItemFailureCase{"EndsInsideDoubleQuotes", "x\n\"abc\ndef", "tt",
                        "Error # 3 f.ini line 3: the file ends inside the double quotes of item 2 "
                        "opened on line 2"},
        ItemFailureCase{"LettersInAnInt", "a\r\nb\r\n12x,4", "tti",
                        "Error # 4 f.ini line 3: item 3 should be a whole number, not \"12x\"; "
                        "Tarvik expected column 3 of the test row there; line 3 begins: 12x,4"},
        ItemFailureCase{"FractionForAnInt", "1.5", "i",
                        "Error # 4 f.ini line 1: item 1 should be a whole number, not \"1.5\"; "
                        "Tarvik expected column 1 of the test row there; line 1 begins: 1.5"},
        // The whole item is quoted, not the part before its first blank.
        ItemFailureCase{"QuotedText", "a, \"5 planes\" ,x", "ti",
                        "Error # 4 f.ini line 1: item 2 should be a whole number, not the quoted "
                        "text \"5 planes\"; Tarvik expected column 2 of the test row there; line 1 "
                        "begins: a, \"5 planes\" ,x"},
        ItemFailureCase{"UnquotedTextWithBlanks", "Class 3 bombers ,1", "d",
                        "Error # 4 f.ini line 1: item 1 should be a number, not \"Class 3 "
                        "bombers\"; Tarvik expected column 1 of the test row there; line 1 begins: "
                        "Class 3 bombers ,1"},
        ItemFailureCase{"EmptyNumber", "1,,2", "iii",
                        "Error # 4 f.ini line 1: item 2 should be a number, but the item is "
                        "empty; Tarvik expected column 2 of the test row there; line 1 begins: "
                        "1,,2"},
        ItemFailureCase{"EmptyLineForANumber", "1\n\n2", "iii",
                        "Error # 4 f.ini line 2: item 2 should be a number, but the item is "
                        "empty; Tarvik expected column 2 of the test row there; line 2 is empty"},
        ItemFailureCase{"LettersInADouble", "0.5\n0,5x", "ddd",
                        "Error # 4 f.ini line 2: item 3 should be a number, not \"5x\"; Tarvik "
                        "expected column 3 of the test row there; line 2 begins: 0,5x"},
        ItemFailureCase{"NotANumber", "nan", "d",
                        "Error # 4 f.ini line 1: item 1 should be a number, not \"nan\"; Tarvik "
                        "expected column 1 of the test row there; line 1 begins: nan"},
        // Bytes that would cut the message short or garble it are shown escaped.
        ItemFailureCase{"ControlBytesAndAnsiLetters",
                        std::string("\"R\xF4ne\0\x1A\",\"\xC3\xA9\x7F\"", 14), "dd",
                        "Error # 4 f.ini line 1: item 1 should be a number, not the quoted text "
                        "\"R\\xF4ne\\0\\x1A\"; Tarvik expected column 1 of the test row there; "
                        "line 1 begins: \"R\\xF4ne\\0\\x1A\",\"\xC3\xA9\\x7F\""},
        ItemFailureCase{"LongLinesAreCut", "1," + std::string(60, '9') + "x", "ii",
                        "Error # 4 f.ini line 1: item 2 should be a whole number, not \"" +
                            std::string(40, '9') +
                            "...\"; Tarvik expected column 2 of the test row there; line 1 "
                            "begins: 1," +
                            std::string(38, '9') + "..."},
        // A quote left open swallows the line end; the message says where it closed.
        ItemFailureCase{"AfterAQuoteOverALineEnd", "\"a,1\r\n\"b\",2\r\nc,d", "titi",
                        "Error # 4 f.ini line 3: item 4 should be a whole number, not \"d\"; "
                        "Tarvik expected column 4 of the test row there; the text in double "
                        "quotes opened on line 1 runs on to line 2; line 3 begins: c,d"},
        ItemFailureCase{"AboveTheIntRange", "32768", "i",
                        "Error # 5 f.ini line 1: item 1 is 32768, outside the range -32768 to "
                        "32767; Tarvik expected column 1 of the test row there; line 1 begins: "
                        "32768"},
        ItemFailureCase{"BelowTheIntRange", "1\n-32769", "ii",
                        "Error # 5 f.ini line 2: item 2 is -32769, outside the range -32768 to "
                        "32767; Tarvik expected column 2 of the test row there; line 2 begins: "
                        "-32769"},
        ItemFailureCase{"BeyondEveryIntRange", "99999999999999999999", "i",
                        "Error # 5 f.ini line 1: item 1 is 99999999999999999999, outside the "
                        "range -32768 to 32767; Tarvik expected column 1 of the test row there; "
                        "line 1 begins: 99999999999999999999"},
        ItemFailureCase{"BeyondTheDoubleRange", "1e999", "d",
                        "Error # 5 f.ini line 1: item 1 is 1e999, out of range; Tarvik expected "
                        "column 1 of the test row there; line 1 begins: 1e999"},
        // Notepad's "Unicode": refused before any item is read.
        ItemFailureCase{"Utf16WithByteOrderMark", "\xFF\xFE" + std::string("a\0,\0", 4), "t",
                        kUtf16Message},
        ItemFailureCase{"Utf16LittleEndian", std::string("P\0e\0", 4), "t", kUtf16Message},
        ItemFailureCase{"Utf16BigEndian", std::string("\0P\0e", 4), "t", kUtf16Message}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
