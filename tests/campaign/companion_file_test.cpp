// Tests of the companion file: its name, the campaign period, its values and its refusals.
#include "campaign/companion_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/error.h"
#include "files/file_access.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

// Three characters are taken off the end of the name and "dat" is put on, whether or not a dot
// stood there. "camp.ms" loses ".ms" and becomes "campdat", "c/x.mis2" loses "is2" and becomes
// "c/x.mdat", and "ab", shorter than three, becomes plain "dat".
TEST(CompanionFilePathTest, CutsThreeCharactersWhateverTheyAre) {
    EXPECT_EQ(CompanionFilePath("campgn03.mis"), std::filesystem::path("campgn03.dat"));
    EXPECT_EQ(CompanionFilePath("camp.ms"), std::filesystem::path("campdat"));
    EXPECT_EQ(CompanionFilePath("c/x.mis2"), std::filesystem::path("c/x.mdat"));
    EXPECT_EQ(CompanionFilePath("ab"), std::filesystem::path("dat"));
    // The cut counts characters, not UTF-8 bytes. The accented letter takes two bytes, so cutting
    // three bytes would remove just the "i" and that letter and leave "campagne.mdat".
    EXPECT_EQ(CompanionFilePath(std::filesystem::path(u8"campagne.mi\u00e9")),
              std::filesystem::path("campagne.dat"));
    // The letters before the cut have to come through unharmed as well, here two accented ones in
    // the stem.
    EXPECT_EQ(CompanionFilePath(std::filesystem::path(u8"\u00e9t\u00e9.m\u00eds")),
              std::filesystem::path(u8"\u00e9t\u00e9.dat"));
}

// The ".bak" ending goes first, in either case, and the three-character cut is then made on what
// is left: "campgn01.mis.bak" gives "campgn01.mis", then "campgn01.dat". The added "dat" stays
// lower case even after an upper-case name.
TEST(CompanionFilePathTest, ABackupTakesTheCompanionOfTheNameWithoutBak) {
    EXPECT_EQ(CompanionFilePath("c/campgn01.mis.bak"), std::filesystem::path("c/campgn01.dat"));
    EXPECT_EQ(CompanionFilePath("CAMPGN01.MIS.BAK"), std::filesystem::path("CAMPGN01.dat"));
    // Only a whole ".bak" at the end counts.
    EXPECT_EQ(CompanionFilePath("campgn01.mis.xbak"), std::filesystem::path("campgn01.mis.xdat"));
}

// A day, counted from kPeriodOrigin, and the period expected for it.
struct PeriodCase {
    std::int32_t daysAfterOrigin;
    std::int16_t period;
};

class CampaignPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

// The period is the number of thresholds that the date has reached, so a date on the threshold day
// already belongs to the new period.
TEST_P(CampaignPeriodTest, CountsTheThresholdsReached) {
    EXPECT_EQ(CampaignPeriodFor(kPeriodOrigin + GetParam().daysAfterOrigin), GetParam().period);
}

// Each threshold is tried on its own day and on the day before: 366, 549, 732, 921, 1104 and 1287.
// Day 548 has reached one threshold and gives 1, day 549 has reached two and gives 2. Dates long
// before the first stay at 0, dates long after the last at 6.
INSTANTIATE_TEST_SUITE_P(Thresholds, CampaignPeriodTest,
                         ::testing::Values(PeriodCase{-5000, 0}, PeriodCase{365, 0},
                                           PeriodCase{366, 1}, PeriodCase{548, 1},
                                           PeriodCase{549, 2}, PeriodCase{731, 2},
                                           PeriodCase{732, 3}, PeriodCase{920, 3},
                                           PeriodCase{921, 4}, PeriodCase{1103, 4},
                                           PeriodCase{1104, 5}, PeriodCase{1286, 5},
                                           PeriodCase{1287, 6}, PeriodCase{100000, 6}));

// The arguments after the date are the patrol value, the front direction and the two list counts.
// Day 600 lies between the thresholds 549 and 732, hence period 2.
TEST(CompanionFileTest, ReadsTheValuesBehindBothLists) {
    const auto bytes = CompanionFileBytes(kPeriodOrigin + 600, -1, 3, 2, 1);
    // The first count takes 4 bytes at 3343 and each entry of its list 16, so two entries end at
    // 3347 + 32 = 3379, where the second count begins. If the helper placed it elsewhere, the
    // values checked below would mean nothing.
    ASSERT_EQ(bytes[3379], 1) << "count B stands at 3379 with A = 2";
    const CampaignValues values = ParseCompanionFile(bytes, "c.dat");
    EXPECT_EQ(values.CampaignDate, kPeriodOrigin + 600);
    EXPECT_EQ(values.CampaignPeriod, 2);
    EXPECT_EQ(values.NoOffensivePatrols, -1);
    EXPECT_EQ(values.FrontDirection, 3);
}

// With both lists empty the front direction has its lowest offset. The two bytes are read low byte
// first: 2 + 1 * 256 = 258, which also shows that the second byte counts.
TEST(CompanionFileTest, FrontDirectionAt3380WithEmptyLists) {
    auto bytes = CompanionFileBytes(0, 0, 0);
    bytes[3380] = 0x02;
    bytes[3381] = 0x01;
    EXPECT_EQ(ParseCompanionFile(bytes, "c.dat").FrontDirection, 258);
}

// The second count then starts at 3347 + 32752 = 36099, above the 32767 that a signed 16-bit
// offset can hold.
TEST(CompanionFileTest, OffsetsDoNotWrapAt16Bits) {
    // 16 x 2047 = 32752 bytes of the first list: beyond what 16-bit offsets could reach.
    const CampaignValues values =
        ParseCompanionFile(CompanionFileBytes(0, 0, 7, 2047, 2047), "c.dat");
    EXPECT_EQ(values.FrontDirection, 7);
}

// Broken contents together with the whole message they must give. The name labels the case in the
// test's output.
struct BrokenCompanionCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

class BrokenCompanionTest : public ::testing::TestWithParam<BrokenCompanionCase> {};

// ThrowsMessage given a plain string compares the entire message, so a change of wording in the
// parser has to be repeated in the cases below.
TEST_P(BrokenCompanionTest, IsRefusedNamingFileAndProblem) {
    EXPECT_THAT([] { ParseCompanionFile(GetParam().bytes, "campgn01.dat"); },
                ::testing::ThrowsMessage<FileError>(GetParam().message));
}

// Works on its own copy, so the caller's bytes stay whole. The size has to be below the present
// one, since resize would otherwise append zeros.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The cases stop the parser at successive places. An empty file fails at the first value, the
// date. A size of 3381 leaves one byte of the front direction at 3380. A count of -3 is reported
// as a bad count, not as a short file. Five entries put the second count at 3347 + 80 = 3427, past
// the 3400 bytes kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCompanionTest,
    ::testing::Values(
        BrokenCompanionCase{"Empty",
                            {},
                            "campgn01.dat: the file is too short for the campaign values (the "
                            "campaign date from byte 3200 runs past its 0 bytes; is it the "
                            "campaign's companion file?)"},
        BrokenCompanionCase{"NoFrontDirection", Truncated(CompanionFileBytes(0, 0, 1), 3381),
                            "campgn01.dat: the file is too short for the campaign values (the "
                            "front direction from byte 3380 runs past its 3381 bytes; is it the "
                            "campaign's companion file?)"},
        BrokenCompanionCase{"NegativeCount", CompanionFileBytes(0, 0, 1, -3),
                            "campgn01.dat: the campaign values cannot be found (the count of the "
                            "first list at byte 3343 is -3; is it the campaign's companion "
                            "file?)"},
        BrokenCompanionCase{"CountPastEnd", Truncated(CompanionFileBytes(0, 0, 1, 5), 3400),
                            "campgn01.dat: the file is too short for the campaign values (the "
                            "count of the second list from byte 3427 runs past its 3400 bytes; "
                            "is it the campaign's companion file?)"}),
    CaseName());

TEST(CompanionFileTest, MissingFileIsRefused) {
    EXPECT_THROW(ReadCompanionFile("/nonexistent/campgn01.dat"), FileError);
}

// A file larger than a companion file can be (a gigabyte of zeros, which would read as a date
// and no lists) is refused unread, though its start would pass.
TEST(CompanionFileTest, AFileBeyondTheFurthestOffsetIsRefused) {
    const TemporaryFolder folder;
    // The file starts as a valid companion file, so its size is the one thing left to refuse.
    const auto companion = folder.Write("campgn01.dat", CompanionFileBytes(0, 0, 1));
    const std::uint64_t size = std::uint64_t{1} << 30;
    std::filesystem::resize_file(companion, size);
    // The message is compared up to the limit itself, which leaves that number free to change
    // without touching this test.
    EXPECT_THAT([&] { ReadCompanionFile(companion); },
                ::testing::ThrowsMessage<ReadFailure>(
                    ::testing::StartsWith(DisplayName(companion) +
                                          ": cannot be read: it is larger than such a file can "
                                          "be (" +
                                          std::to_string(size) + " bytes; Tarvik reads at most ")));
}

}  // namespace
}  // namespace tarvik::test
