// Tests of a path shortened for the target label: what gives way first, what always stays.
#include "app/shortened_path.h"

#include <gtest/gtest.h>

#include <string>

#include "character_count.h"

namespace tarvik::test {
namespace {

const char* const kWindowsPath =
    "C:\\Program Files (x86)\\Some Publisher\\Sim A\\campaign\\campgn01.mis";
const char* const kWindowsInstallation = "C:\\Program Files (x86)\\Some Publisher\\Sim A";

// The folders before the installation's give way, then those after it, then the root; its
// name and the file name stay.
TEST(ShortenedPath, KeepsTheInstallationsFolderAndTheFileName) {
    const struct {
        const char* installation;
        int width;
        const char* shown;
    } cases[] = {
        {kWindowsInstallation, 65, kWindowsPath},
        {kWindowsInstallation, 64, "C:\\\u2026\\Some Publisher\\Sim A\\campaign\\campgn01.mis"},
        {kWindowsInstallation, 47, "C:\\\u2026\\Some Publisher\\Sim A\\campaign\\campgn01.mis"},
        {kWindowsInstallation, 46, "C:\\\u2026\\Sim A\\campaign\\campgn01.mis"},
        {kWindowsInstallation, 31, "C:\\\u2026\\Sim A\\\u2026\\campgn01.mis"},
        {kWindowsInstallation, 24, "\u2026\\Sim A\\\u2026\\campgn01.mis"},
        // A separator after the folder names the same one.
        {"C:\\Program Files (x86)\\Some Publisher\\Sim A\\", 31,
         "C:\\\u2026\\Sim A\\\u2026\\campgn01.mis"},
        // Without the installation, or with one that the path does not start with, the folders
        // nearest the file name stay longest.
        {"", 31, "C:\\\u2026\\campaign\\campgn01.mis"},
        {"D:\\Sim A", 31, "C:\\\u2026\\campaign\\campgn01.mis"},
        {"C:\\Program Files (x86)\\Some Publisher\\Sim", 31, "C:\\\u2026\\campaign\\campgn01.mis"},
        {"", 25, "C:\\\u2026\\campgn01.mis"},
    };
    for (const auto& [installation, width, shown] : cases) {
        EXPECT_EQ(ShortenedPath(kWindowsPath, installation, width, Characters), shown)
            << installation << " in " << width;
    }
    // On Linux the root is the first folder, and a campaign may lie deeper in its installation.
    EXPECT_EQ(ShortenedPath("/home/player/games/Sim B/campaigns of the western front/squadron "
                            "56/campgn01.mis",
                            "/home/player/games/Sim B", 50, Characters),
              "/home/\u2026/Sim B/\u2026/squadron 56/campgn01.mis");
}

bool IsWholeUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead & 0xC0) == 0x80 || at + length > text.size()) {
            return false;
        }
        for (std::size_t next = at + 1; next < at + length; ++next) {
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

// However narrow the label, the text fits it and no character is cut; the two names stay as
// long as there is room for them.
TEST(ShortenedPath, FitsEveryWidthWithoutCuttingACharacter) {
    const std::string installation =
        "/home/player/games/Flug \xC5\x81\xC3\xB3"
        "d\xC5\xBA";
    const std::string path = installation + "/campaigns/squadron 56/campgn01.mis";
    const int whole = Characters(path);
    const int names = Characters(
        "\u2026/Flug \xC5\x81\xC3\xB3"
        "d\xC5\xBA/\u2026/campgn01.mis");
    for (int width = 1; width <= whole + 1; ++width) {
        const std::string shown = ShortenedPath(path, installation, width, Characters);
        SCOPED_TRACE(std::to_string(width) + ": " + shown);
        EXPECT_LE(Characters(shown), width);
        EXPECT_TRUE(IsWholeUtf8(shown));
        if (width >= names) {
            EXPECT_NE(shown.find("/Flug \xC5\x81\xC3\xB3"
                                 "d\xC5\xBA/"),
                      std::string::npos);
            EXPECT_TRUE(shown.ends_with("/campgn01.mis"));
        } else {
            // Characters give way in the middle: both ends of what was left stay.
            EXPECT_TRUE(width < 4 || (shown.starts_with("\u2026/") && shown.ends_with("s")));
        }
    }
    EXPECT_EQ(ShortenedPath(path, installation, whole, Characters), path);
}

}  // namespace
}  // namespace tarvik::test
