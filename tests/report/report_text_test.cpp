// Tests of the report's text: numbers both ways, print zones, pieces that join to the same bytes.
#include "report/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/string_output.h"

namespace tarvik::test {
namespace {

TEST(ReportTextTest, WritesNumbersInBothWays) {
    StringOutput output;
    ReportText text(output);
    text.Printed(5).Printed(-3).Printed(0).EndLine();
    text.Joined(5).Text("|").Joined(-3).Text("|").Joined(0).EndLine();
    text.Printed(std::numeric_limits<std::int64_t>::min()).EndLine();
    text.Joined(std::numeric_limits<std::int64_t>::max()).EndLine();
    text.BlankLine();
    text.Finish();
    EXPECT_EQ(output.Text(),
              " 5 -3  0 \r\n5|-3|0\r\n-9223372036854775808 \r\n9223372036854775807\r\n \r\n");
}

TEST(ReportTextTest, PrintZonesStartEveryFourteenColumns) {
    for (const std::size_t before : {0, 1, 13, 14, 27, 34, 37}) {
        StringOutput output;
        ReportText text(output);
        text.Text("xx").EndLine();
        text.Text(std::string(before, 'a')).NextZone().Text("name").EndLine();
        text.Finish();
        const std::size_t zone = (before / 14 + 1) * 14;
        EXPECT_EQ(output.Text(), "xx\r\n" + std::string(before, 'a') +
                                     std::string(zone - before, ' ') + "name\r\n")
            << before;
    }
}

// Lines of every length, so that numbers, zone blanks and line ends fall on every place of
// the buffer's edge, and one text longer than the whole buffer: the pieces joined are the
// text as built in one string, and columns are counted across the pieces.
TEST(ReportTextTest, TextCutIntoPiecesJoinsToTheSameBytes) {
    StringOutput output;
    ReportText text(output);
    std::string expected;
    for (std::int64_t line = 0; line < 20000; ++line) {
        const std::string start(static_cast<std::size_t>(line % 41), 'x');
        const std::int64_t number = (line % 2 == 0 ? 1 : -1) * line * 7919;
        text.Text(start).Printed(number).NextZone().Text("name").Printed(number).Joined(-number);
        text.EndLine();
        const std::string printed = (number < 0 ? "" : " ") + std::to_string(number) + " ";
        std::string built = start + printed;
        built += std::string(14 - built.size() % 14, ' ');
        expected += built + "name" + printed + std::to_string(-number) + "\r\n";
    }
    const std::string longText(200000, 'L');
    text.Text(longText).NextZone().Text("end").EndLine();
    text.Finish();
    expected += longText + std::string(14 - longText.size() % 14, ' ') + "end\r\n";
    EXPECT_EQ(output.Text(), expected);
    // Every piece but the last fills the buffer.
    const std::vector<std::size_t>& sizes = output.PieceSizes();
    ASSERT_GT(sizes.size(), 4u);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end() - 1, ReportText::kPieceSize),
              static_cast<std::ptrdiff_t>(sizes.size() - 1));
}

}  // namespace
}  // namespace tarvik::test
