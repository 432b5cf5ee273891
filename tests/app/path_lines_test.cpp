// Tests of a path cut into lines: breaks after separators, the path whole, no character cut.
#include "app/path_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_count.h"

namespace tarvik::test {
namespace {

TEST(PathLines, BreakAfterSeparatorsAndKeepThePathWhole) {
    const struct {
        const char* path;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"C:\\Sim\\campaign\\campgn01.mis", 40, {"C:\\Sim\\campaign\\campgn01.mis"}},
        {"C:\\Program Files (x86)\\Some Publisher\\campaign\\campgn01.mis",
         23,
         {"C:\\Program Files (x86)\\", "Some Publisher\\", "campaign\\campgn01.mis"}},
        {"/home/player/.wine/drive_c/Sim/campaign/campgn01.mis",
         20,
         {"/home/player/.wine/", "drive_c/Sim/", "campaign/", "campgn01.mis"}},
        // A name too long for a line of its own is cut, never inside a character.
        {"C:\\Kampagne_\xC5\x81\xC3\xB3"
         "d\xC5\xBA\\x.mis",
         8,
         {"C:\\", "Kampagne",
          "_\xC5\x81\xC3\xB3"
          "d\xC5\xBA\\",
          "x.mis"}},
    };
    for (const auto& [path, width, lines] : cases) {
        SCOPED_TRACE(path);
        const std::vector<std::string> got = PathLines(path, width, Characters);
        EXPECT_EQ(got, lines);
        std::string whole;
        for (const std::string& line : got) {
            EXPECT_LE(Characters(line), width) << line;
            whole += line;
        }
        EXPECT_EQ(whole, path);
    }
}

}  // namespace
}  // namespace tarvik::test
