// Tests of an opened campaign's write back: refused over a file changed since it was read.
#include "usecases/campaign_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "files/error.h"
#include "files/file_access.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

using ::testing::ThrowsMessage;

// What the simulator, or another program, may have done to the file since it was read.
struct ChangeCase {
    const char* name;
    // Called with the mission file's path after the campaign is read; it may leave no file there
    // at all, as the Removed case does.
    std::function<void(const std::filesystem::path&)> change;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase; without it a failure would not show the case's name.
void PrintTo(const ChangeCase& changeCase, std::ostream* out) {
    *out << changeCase.name;
}

class ChangedFileTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedFileTest, IsNotWrittenOver) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    const auto mission = folder.Write("campgn01.mis", MissionFileBytes(1, {StoredMission{}}));
    folder.Write("campgn01.dat", CompanionFileBytes(0, 0, 0));
    OpenedCampaign opened = ReadCampaign(mission);
    // An edit made only in memory, so the write elsewhere at the end is checked against the
    // campaign as it now stands, not as it was read.
    opened.campaign.Missions[0].Waypoints[2].Action = 3;
    GetParam().change(mission);
    // Taken after the change, not before: what both refusals must preserve is the other program's
    // version of the file.
    const auto changed = ReadBytes(mission);

    const std::string refusal =
        ": cannot be written: it has changed since it was opened; open it again";
    // The whole message is compared, and it starts with the path as the caller gave it, so the
    // second refusal below must name the other spelling.
    EXPECT_THAT([&] { WriteCampaignTo(opened, mission, /*keepBackup=*/true); },
                ThrowsMessage<FileError>(DisplayName(mission) + refusal));
    // Another name of the mission file is the mission file.
    const fs::path otherName = folder.Path() / "." / "campgn01.mis";
    EXPECT_THAT([&] { WriteCampaignTo(opened, otherName, /*keepBackup=*/true); },
                ThrowsMessage<FileError>(DisplayName(otherName) + refusal));
    EXPECT_EQ(ReadBytes(mission), changed);
    // Both writes asked for a backup, so its absence shows that they were refused before one was
    // made.
    EXPECT_FALSE(fs::exists(BackupPathFor(mission)));
    // The campaign may still go to another file.
    WriteCampaignTo(opened, folder.Path() / "elsewhere.mis", /*keepBackup=*/false);
    EXPECT_EQ(ReadBytes(folder.Path() / "elsewhere.mis"), SerializeMissionFile(opened.campaign));
}

// The stream closes on return, so the bytes are out before the caller goes on; Rewrite relies on
// this.
void Overwrite(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Puts the old modification time back after the write. Set any earlier, it would be replaced by
// the time of the write itself.
void Rewrite(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    const auto modified = std::filesystem::last_write_time(file);
    Overwrite(file, bytes);
    std::filesystem::last_write_time(file, modified);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFileTest,
    ::testing::Values(ChangeCase{"RewrittenLonger",
                                 [](const auto& file) {
                                     auto bytes = ReadBytes(file);
                                     bytes.push_back(0);
                                     Overwrite(file, bytes);
                                 }},
                      // The size and the time alone would not show it.
                      ChangeCase{"OneByteChangedTimeKept",
                                 [](const auto& file) {
                                     auto bytes = ReadBytes(file);
                                     // Flipping the lowest bit always gives a different value (4
                                     // becomes 5, 5 becomes 4) and keeps the size; the file must
                                     // be longer than 30 bytes.
                                     bytes[30] ^= 1;
                                     Rewrite(file, bytes);
                                 }},
                      ChangeCase{"SameBytesWrittenLater",
                                 [](const auto& file) {
                                     // Only the time moves here, so equal bytes alone do not make
                                     // the file count as unchanged.
                                     std::filesystem::last_write_time(
                                         file, std::filesystem::last_write_time(file) +
                                                   std::chrono::seconds(2));
                                 }},
                      ChangeCase{"Removed",
                                 [](const auto& file) { std::filesystem::remove(file); }}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
