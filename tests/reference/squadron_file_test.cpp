// Tests of squadron.dat: records read in order, lookups, at most 190 records, refusals.
#include "reference/squadron_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "reference/setup_error.h"
#include "reference/squadron_roster.h"
#include "support/byte_builder.h"
#include "support/case_name.h"
#include "support/squadron_bytes.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

using ::testing::ThrowsMessage;

// Five records of different shapes in one buffer. They vary in length, so each start depends on
// the counts in the records before it, and a wrong length anywhere garbles every later name.
TEST(SquadronFileTest, ReadsEachRecordWhereThePreviousEnds) {
    ByteBuilder bytes;
    Append(bytes, {"Jasta 11", 11, 7, 1, 2, 1});
    // A record without list items takes 64 bytes: count A stands at byte 56, its list follows,
    // then count B and its list. Items of list A take 16 bytes and those of list B 28, so 64 + 2 *
    // 16 + 1 * 28 = 124.
    ASSERT_EQ(bytes.Size(), 124u) << "counts 2 and 1 make a record of 124 bytes";
    Append(bytes, {"Esc*adrille 3", 3, -2, 2, -1, -5});  // negative counts count as 0
    // The name fills all 40 bytes with letters and has no padding. The numbers have bits set above
    // the low 16, which must be dropped: 0x00070005 gives 5, 0x00010000 gives 0 and 0xFFFF0003
    // gives 3.
    Append(bytes, {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", 0x00070005, 0x00010000,
                   static_cast<std::int32_t>(0xFFFF0003)});
    Append(bytes, {std::string("RFC 1") + std::string(35, '\0'), 40, 0, 0});
    // The explicit length keeps the zero bytes, at which a plain literal would end. The name stops
    // at the first zero, so "Sqn" is left out, and the "*" before the 2 is removed.
    Append(bytes, {std::string("No. *2\0Sqn\0***", 15), 41, 0, 0});

    // The vector is a copy because the roster is a temporary that is gone after this statement.
    const std::vector<SquadronSlot> slots = ParseSquadronFile(bytes.Get(), "squadron.dat").Slots();

    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0].SquadronName, "Jasta 11");
    EXPECT_EQ(slots[0].SquadronId, 11);
    EXPECT_EQ(slots[0].secondValue, 7);
    EXPECT_EQ(slots[0].Nation, 1);
    EXPECT_EQ(slots[1].SquadronName, "Escadrille 3") << "a \"*\" inside the name goes too";
    EXPECT_EQ(slots[1].secondValue, -2);
    EXPECT_EQ(slots[1].Nation, 2);
    EXPECT_EQ(slots[2].SquadronName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm")
        << "the 40th byte is never part of the name";
    EXPECT_EQ(slots[2].SquadronId, 5) << "only the low 16 bits are taken";
    EXPECT_EQ(slots[2].secondValue, 0);
    EXPECT_EQ(slots[2].Nation, 3);
    // A name padded with zero bytes instead of "*" ends at its first zero byte.
    EXPECT_EQ(slots[3].SquadronName, "RFC 1");
    EXPECT_EQ(slots[3].SquadronId, 40);
    EXPECT_EQ(slots[4].SquadronName, "No. 2");
}

TEST(SquadronFileTest, LookupsLetTheLastMatchWinAndMissOutsideThe16BitIds) {
    // Id 12 is stored twice, with different names and nations, so the lookups show which record
    // wins.
    const SquadronRoster roster = ParseSquadronFile(SquadronBytes({{"First", 12, 0, 1},
                                                                   {"Other", 13, 0, 3},
                                                                   {"Second", 12, 0, 2},
                                                                   {"Low", 0x00008000, 0, 1}}),
                                                    "squadron.dat");

    EXPECT_EQ(roster.GetNation(12), 2);
    EXPECT_EQ(roster.GetSquadName(12), "Second");

    EXPECT_EQ(roster.GetNation(14), std::nullopt) << "a miss gives no nation";
    EXPECT_EQ(roster.GetSquadName(14), "Unknown");

    // The stored id 0x8000 is -32768 in 16 bits, so 32768 names no squadron.
    EXPECT_EQ(roster.GetSquadName(-32768), "Low");
    // The lookup must compare the full value. Cut to 16 bits, 32768 would become -32768 and
    // wrongly find "Low".
    EXPECT_EQ(roster.GetSquadName(32768), "Unknown");
}

TEST(SquadronFileTest, ReadsNoMoreThan190Records) {
    std::vector<StoredSquadron> squadrons;
    for (int index = 0; index < 191; ++index) {
        squadrons.push_back({"S" + std::to_string(index), 1000 + index, 0, 1});
    }
    std::vector<std::uint8_t> bytes = SquadronBytes(squadrons);
    // Ten bytes are fewer than the 64 of the shortest record, so reading them as one would throw.
    // That the parse succeeds shows they are left alone.
    bytes.insert(bytes.end(), 10, 0xFF);  // a cut-off record after the 191st is not read either

    const SquadronRoster roster = ParseSquadronFile(bytes, "squadron.dat");

    EXPECT_EQ(roster.Slots().size(), 190u);
    // Ids start at 1000, so the 190th record, index 189, has id 1189 and is the last one read;
    // 1190 belongs to the 191st.
    EXPECT_EQ(roster.GetSquadName(1189), "S189");
    EXPECT_EQ(roster.GetSquadName(1190), "Unknown");
    EXPECT_FALSE(roster.Lists(1190));
    // The 191st record's squadron is known to stand there, for a check to say so.
    EXPECT_TRUE(roster.StandsAfterRead(1190));
    EXPECT_FALSE(roster.StandsAfterRead(1189)) << "a squadron read stands after the records read";
    EXPECT_FALSE(roster.StandsAfterRead(1191)) << "a squadron the file lacks stands in it";
}

TEST(SquadronFileTest, FewerCompleteRecordsGiveAShorterRoster) {
    // The second record has lists of 3 and 2 items and ends exactly where the file does, which
    // must count as complete.
    EXPECT_EQ(ParseSquadronFile(SquadronBytes({{"A", 1, 0, 0}, {"B", 2, 0, 1, 3, 2}}), "s.dat")
                  .Slots()
                  .size(),
              2u);
    // An empty file is a valid roster with no squadrons; only a record that has begun and breaks
    // off is refused.
    EXPECT_TRUE(ParseSquadronFile({}, "s.dat").Slots().empty());
}

// Works on its own copy. The size has to be below the current one, since resize would otherwise
// add zero bytes.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The bytes with a 4-byte little-endian value written over those at offset.
std::vector<std::uint8_t> WithInt32(std::vector<std::uint8_t> bytes, std::size_t offset,
                                    std::int32_t value) {
    // Unsigned, so that the right shifts below are well defined for negative values too.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        // The lowest byte goes first: 0x7FFFFFFF is written as FF FF FF 7F. The index is
        // unchecked, so offset + 4 must not exceed the size.
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

struct BrokenSquadronCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

// Keeps GoogleTest from printing the whole byte vector as the parameter.
void PrintTo(const BrokenSquadronCase& brokenCase, std::ostream* out) {
    *out << brokenCase.name;
}

class BrokenSquadronTest : public ::testing::TestWithParam<BrokenSquadronCase> {};

TEST_P(BrokenSquadronTest, IsRefusedNamingFileRecordAndByte) {
    // The lambda needs no capture because GetParam is static. A plain text given to ThrowsMessage
    // must equal the whole message.
    EXPECT_THAT([] { ParseSquadronFile(GetParam().bytes, "squadron.dat"); },
                ThrowsMessage<FileError>(GetParam().message));
}

// The offsets follow from the 64-byte empty record. In EndsInsideCountA, record 2 starts at 64 and
// its count A at 64 + 56 = 120; that field needs bytes up to 124, but the file stops at 122.
// HugeCountB overwrites byte 64 + 60 = 124, count B of record 2. The huge counts times the item
// size go far beyond 32 bits, so they also catch a length check that wraps around.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSquadronTest,
    ::testing::Values(
        BrokenSquadronCase{"EndsInsideTheName", Truncated(SquadronBytes({{"A", 1, 0, 0}}), 30),
                           "squadron.dat: the file is too short for squadron record 1 (the name "
                           "from byte 0 runs past its 30 bytes)"},
        BrokenSquadronCase{"EndsInsideCountA",
                           Truncated(SquadronBytes({{"A", 1, 0, 0}, {"B", 2, 0, 0}}), 64 + 58),
                           "squadron.dat: the file is too short for squadron record 2 (count A "
                           "from byte 120 runs past its 122 bytes)"},
        BrokenSquadronCase{
            "CountARunsPastTheEnd", Truncated(SquadronBytes({{"A", 1, 0, 0, 3}}), 80),
            "squadron.dat: the file is too short for squadron record 1 (the list of count A "
            "from byte 60 runs past its 80 bytes)"},
        BrokenSquadronCase{"CountBMissing", Truncated(SquadronBytes({{"A", 1, 0, 0, 1}}), 76),
                           "squadron.dat: the file is too short for squadron record 1 (count B "
                           "from byte 76 runs past its 76 bytes)"},
        BrokenSquadronCase{
            "CountBRunsPastTheEnd", Truncated(SquadronBytes({{"A", 1, 0, 0, 0, 2}}), 100),
            "squadron.dat: the file is too short for squadron record 1 (the list of count B "
            "from byte 64 runs past its 100 bytes)"},
        BrokenSquadronCase{
            "HugeCountA", WithInt32(SquadronBytes({{"A", 1, 0, 0}}), 56, 0x7FFFFFFF),
            "squadron.dat: the file is too short for squadron record 1 (the list of count A "
            "from byte 60 runs past its 64 bytes)"},
        BrokenSquadronCase{
            "HugeCountB",
            WithInt32(SquadronBytes({{"A", 1, 0, 0}, {"B", 2, 0, 0}}), 124, 0x7FFFFFFF),
            "squadron.dat: the file is too short for squadron record 2 (the list of count B "
            "from byte 128 runs past its 128 bytes)"}),
    CaseName());

// At start-up the file's failures carry an error number, as those of the setup files do.
TEST(SquadronFileTest, StartUpFailuresAreNumberedAndNameTheFile) {
    const TemporaryFolder folder;
    const auto path = folder.Path() / "squadron.dat";
    // This check must come before the file is written, as it needs the path to be missing.
    EXPECT_THAT([&] { GetSquadInfo(path); },
                ThrowsMessage<SetupError>("Error # 1 " + DisplayName(path) +
                                          ": cannot be opened: the file does not exist"));
    // The same 30 bytes make ParseSquadronFile throw a FileError; through GetSquadInfo the same
    // reason arrives as a SetupError with number 3 and the path in front.
    folder.Write("squadron.dat", Truncated(SquadronBytes({{"A", 1, 0, 0}}), 30));
    EXPECT_THAT([&] { GetSquadInfo(path); },
                ThrowsMessage<SetupError>("Error # 3 " + DisplayName(path) +
                                          ": the file is too short for squadron record 1 (the "
                                          "name from byte 0 runs past its 30 bytes)"));
}

TEST(SquadronFileTest, ReadsTheFileFromDisk) {
    const TemporaryFolder folder;
    const auto path = folder.Write("squadron.dat", SquadronBytes({{"Jasta 2", 2, 0, 1}}));
    EXPECT_EQ(GetSquadInfo(path).GetSquadName(2), "Jasta 2");
}

}  // namespace
}  // namespace tarvik::test
