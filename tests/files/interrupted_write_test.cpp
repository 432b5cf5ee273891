// Tests of a stopped write's end: each state a write can be stopped in, names not Tarvik's, kills.
#include "files/interrupted_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

// The writer's names beside campgn01.mis, as a write of each kind leaves them.
const std::string kNew = "campgn01.mis.tarvik-0123abcd";
const std::string kReplaced = kNew + ".replaced";
const std::string kReplacedBack = kReplaced + ".replaced";
const std::string kOtherNew = "campgn01.mis.tarvik-fedc9876";

// A file of a stopped write's folder: its name, its bytes, and how long ago it was written.
struct Planted {
    std::string name;
    std::string bytes;
    int minutesAgo = 0;
};

// The previous file is written long before the new one, as every write of Tarvik's finds it.
Planted Previous(const std::string& name) {
    return {name, "previous", 60};
}
Planted New(const std::string& name) {
    return {name, "new", 0};
}
const Planted kOlderBackup{"campgn01.mis.bak", "older backup", 120};

using Folder = std::map<std::string, std::string>;

// The folder as a finished write leaves it, and as an undone one does.
const Folder kFinished{{"campgn01.mis", "new"}, {"campgn01.mis.bak", "previous"}};
const Folder kUndone{{"campgn01.mis", "previous"}, {"campgn01.mis.bak", "older backup"}};

class StoppedWriteFolder {
  public:
    void Plant(const std::vector<Planted>& files) const {
        const auto now = fs::file_time_type::clock::now();
        for (const Planted& file : files) {
            const fs::path path = folder_.WriteText(file.name, file.bytes);
            fs::last_write_time(path, now - std::chrono::minutes(file.minutesAgo));
        }
    }

    Folder Contents() const {
        Folder contents;
        for (const std::string& name : FolderEntries(folder_.Path())) {
            if (!fs::is_regular_file(folder_.Path() / name)) {
                continue;
            }
            const std::vector<std::uint8_t> bytes = ReadBytes(folder_.Path() / name);
            contents[name] = std::string(bytes.begin(), bytes.end());
        }
        return contents;
    }

    const fs::path& Path() const { return folder_.Path(); }
    fs::path Mission() const { return folder_.Path() / "campgn01.mis"; }

  private:
    TemporaryFolder folder_;
};

// Finds the write and ends it, keeping the previous file as the backup.
std::vector<std::string> Settle(const fs::path& mission, FileSystem& files = SystemFileSystem()) {
    std::optional<InterruptedWrite> write = FindInterruptedWrite(mission, files);
    if (!write) {
        return {};
    }
    return SettleInterruptedWrite(*write, /*keepPrevious=*/true, DisplayName(mission), files);
}

// Each state a write may be stopped in, on each way a file system replaces a file, and how it
// ends.
struct StoppedState {
    const char* name;
    std::vector<Planted> files;
    Folder after;
    bool finishes;
};

void PrintTo(const StoppedState& state, std::ostream* out) {
    *out << state.name;
}

class StoppedStateTest : public ::testing::TestWithParam<StoppedState> {};

TEST_P(StoppedStateTest, EndsAsTheWriteHadReached) {
    const StoppedState& state = GetParam();
    StoppedWriteFolder folder;
    folder.Plant(state.files);
    std::optional<InterruptedWrite> write = FindInterruptedWrite(folder.Mission());
    ASSERT_TRUE(write);
    EXPECT_EQ(write->Finishes(), state.finishes);
    EXPECT_THAT(write->leftAlone, ::testing::IsEmpty());
    EXPECT_THAT(SettleInterruptedWrite(*write, true, "campgn01.mis"), ::testing::IsEmpty());
    EXPECT_EQ(folder.Contents(), state.after);
    // Ended, it is found no more.
    EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
}

INSTANTIATE_TEST_SUITE_P(
    States, StoppedStateTest,
    ::testing::Values(
        // Before the replace: the new file, whole or not, is not in place.
        StoppedState{"BeforeTheReplace",
                     {Previous("campgn01.mis"), New(kNew), kOlderBackup},
                     kUndone,
                     false},
        // The names exchanged: the new file's name holds the previous one, the older file.
        StoppedState{
            "NamesExchanged", {New("campgn01.mis"), Previous(kNew), kOlderBackup}, kFinished, true},
        // Windows' replace, or the writer's own where names cannot be exchanged, between its
        // two renames: no file has the name.
        StoppedState{
            "BetweenTheRenames", {New(kNew), Previous(kReplaced), kOlderBackup}, kFinished, true},
        StoppedState{
            "BetweenTheRenamesWithNoBackupYet", {New(kNew), Previous(kReplaced)}, kFinished, true},
        // exFAT: the empty file that holds the name until the new one is renamed over it.
        StoppedState{"OverTheEmptyFileThatHoldsTheName",
                     {{"campgn01.mis", "", 0}, New(kNew), Previous(kReplaced), kOlderBackup},
                     kFinished,
                     true},
        // The replace made, the backup not yet named.
        StoppedState{"BeforeTheBackupIsNamed",
                     {New("campgn01.mis"), Previous(kReplaced), kOlderBackup},
                     kFinished,
                     true},
        // An undo by Windows' replace, between its renames: the new file taken from the name.
        StoppedState{"UndoBetweenItsRenames",
                     {Previous(kReplaced), New(kReplacedBack), kOlderBackup},
                     kUndone,
                     false},
        StoppedState{"UndoDone",
                     {Previous("campgn01.mis"), New(kReplacedBack), kOlderBackup},
                     kUndone,
                     false},
        // An undo where names cannot be exchanged: the new file renamed away first.
        StoppedState{"UndoWithTheNewFileAway",
                     {Previous(kReplaced), New(kOtherNew), kOlderBackup},
                     kUndone,
                     false}),
    CaseName());

// What Tarvik cannot place is left as it is, and said to be.
TEST(StoppedWriteTest, LeavesWhatItCannotTellApart) {
    const std::vector<std::pair<const char*, std::vector<Planted>>> cases = {
        {"a new file and no file of the name", {New(kNew), kOlderBackup}},
        {"two previous files",
         {New("campgn01.mis"), Previous(kReplaced), Previous(kOtherNew + ".replaced")}},
        {"two replaces stopped between their renames",
         {New(kNew), Previous(kReplaced), New(kOtherNew), Previous(kOtherNew + ".replaced")}},
    };
    for (const auto& [name, files] : cases) {
        SCOPED_TRACE(name);
        StoppedWriteFolder folder;
        folder.Plant(files);
        const Folder before = folder.Contents();
        std::optional<InterruptedWrite> write = FindInterruptedWrite(folder.Mission());
        ASSERT_TRUE(write);
        EXPECT_FALSE(write->toTarget);
        EXPECT_THAT(write->leftAlone, ::testing::Not(::testing::IsEmpty()));
        SettleInterruptedWrite(*write, true, "campgn01.mis");
        EXPECT_EQ(folder.Contents(), before);
    }
}

// Names like the writer's that it never makes, and a link or a folder by one of its names, are
// no write of Tarvik's: nothing is found and nothing touched.
TEST(StoppedWriteTest, TouchesNoNameThatIsNotTarviks) {
    StoppedWriteFolder folder;
    folder.Plant({Previous("campgn01.mis"), kOlderBackup});
    for (const char* name : {"campgn01.mis.tarvik-0123abc", "campgn01.mis.tarvik-0123ABCD",
                             "campgn01.mis.tarvik-0123abcde", "campgn01.mis.tarvik-0123abcd.old",
                             "campgn01.mis.tarvik-0123abcd.replaced.replaced.replaced",
                             "campgn01.mis.tarvik-0123abcd.bak", "campgn01.mis.bak.tarvik-0123abcd",
                             "Campgn01.mis.tarvik-0123abcd", "campgn01.mis.tarvik0123abcd",
                             "campgn02.mis.tarvik-0123abcd.replaced"}) {
        folder.Plant({New(name)});
    }
#ifndef _WIN32  // wine shows symbolic links as plain files
    folder.Plant({{"elsewhere", "another program's", 0}});
    fs::create_symlink("elsewhere", folder.Path() / kReplaced);
#endif
    EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
    fs::create_directory(folder.Path() / (kOtherNew + ".replaced"));
    const Folder before = folder.Contents();
    EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
    fs::remove(folder.Mission());
    EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
    EXPECT_TRUE(fs::is_directory(folder.Path() / (kOtherNew + ".replaced")));
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(folder.Path() / kReplaced));
#endif
    EXPECT_EQ(folder.Contents().size(), before.size() - 1);
}

// A new file that another Tarvik is still writing, or a mission file it holds locked while it
// replaces it, is a write under way: nothing is found.
TEST(StoppedWriteTest, LeavesAWriteUnderWay) {
    for (const std::string& locked : {kNew, std::string("campgn01.mis")}) {
        SCOPED_TRACE(locked);
        StoppedWriteFolder folder;
        folder.Plant({Previous("campgn01.mis"), New(kNew), kOlderBackup});
        std::optional<SystemFile> held = SystemFile::OpenToReplace(folder.Path() / locked, locked);
        ASSERT_TRUE(held && held->TryLock());
        EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
        held.reset();
        EXPECT_TRUE(FindInterruptedWrite(folder.Mission()));
    }
}

// A write of Tarvik's own, seen at each step by another Tarvik that opens the file: the mission
// file is marked while the new file is filled, and it or the previous one is held through the
// commit, so the write is never taken for one that was stopped.
TEST(StoppedWriteTest, NeverTakesAWriteUnderWayForAStoppedOne) {
    StoppedWriteFolder folder;
    folder.Plant({Previous("campgn01.mis"), kOlderBackup});
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "names exchanged" : "names not exchanged");
        FaultyFileSystem files;
        files.cannotExchange = !exchange;
        int looks = 0;
        files.afterNaming = [&](const fs::path&) {
            ++looks;
            EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
        };
        SafeFileWriter writer(folder.Mission(), SafeWriteOptions{.keepBackup = true}, files);
        writer.Write(std::string_view("new"));
        writer.Flush();
        EXPECT_FALSE(FindInterruptedWrite(folder.Mission()));
        writer.Commit();
        EXPECT_GT(looks, 0);
        EXPECT_EQ(folder.Contents(), kFinished);
        folder.Plant({Previous("campgn01.mis"), kOlderBackup});
    }
}

// The writer's second name of the new file (where it gives it the name by a link) goes; the
// file stays.
TEST(StoppedWriteTest, RemovesASecondNameOfTheNewFile) {
    StoppedWriteFolder folder;
    folder.Plant({New(kNew), Previous(kReplaced), kOlderBackup});
    fs::create_hard_link(folder.Path() / kNew, folder.Mission());
    EXPECT_THAT(Settle(folder.Mission()), ::testing::IsEmpty());
    EXPECT_EQ(folder.Contents(), kFinished);
}

// Where the backup is to be left as it is, the previous file goes instead.
TEST(StoppedWriteTest, LeavesTheBackupWhenAsked) {
    StoppedWriteFolder folder;
    folder.Plant({New(kNew), Previous(kReplaced), kOlderBackup});
    std::optional<InterruptedWrite> write = FindInterruptedWrite(folder.Mission());
    ASSERT_TRUE(write);
    SettleInterruptedWrite(*write, /*keepPrevious=*/false, "campgn01.mis");
    EXPECT_EQ(folder.Contents(),
              (Folder{{"campgn01.mis", "new"}, {"campgn01.mis.bak", "older backup"}}));
}

// A failure says where the previous file is, and leaves it there.
TEST(StoppedWriteTest, FailureSaysWhereThePreviousFileIs) {
    {
        SCOPED_TRACE("the new file cannot take the name");
        StoppedWriteFolder folder;
        folder.Plant({New(kNew), Previous(kReplaced), kOlderBackup});
        FaultyFileSystem files;
        files.failReplace = true;
        EXPECT_THAT([&] { Settle(folder.Mission(), files); },
                    ThrowsMessage<LeftHalfWay>(
                        DisplayName(folder.Mission()) +
                        ": cannot be written: the replace failed; its previous file is kept as " +
                        kReplaced + ": rename it to campgn01.mis to keep it"));
        EXPECT_EQ(folder.Contents().at(kReplaced), "previous");
    }
    {
        SCOPED_TRACE("another program made a file of the name meanwhile");
        StoppedWriteFolder folder;
        folder.Plant({New(kNew), Previous(kReplaced), kOlderBackup});
        std::optional<InterruptedWrite> write = FindInterruptedWrite(folder.Mission());
        ASSERT_TRUE(write);
        folder.Plant({{"campgn01.mis", "theirs", 0}});
        EXPECT_THAT([&] { SettleInterruptedWrite(*write, true, "campgn01.mis"); },
                    ThrowsMessage<LeftHalfWay>(
                        "campgn01.mis: cannot be written: another program made a file of that name "
                        "meanwhile; its previous file is kept as " +
                        kReplaced + ": rename it to campgn01.mis to keep it"));
        EXPECT_EQ(folder.Contents().at("campgn01.mis"), "theirs");
        EXPECT_EQ(folder.Contents().at(kReplaced), "previous");
    }
    {
        SCOPED_TRACE("the backup is read-only");
        StoppedWriteFolder folder;
        folder.Plant({New(kNew), Previous(kReplaced), kOlderBackup});
        fs::permissions(folder.Path() / "campgn01.mis.bak", fs::perms::owner_write,
                        fs::perm_options::remove);
        EXPECT_THAT(
            [&] { Settle(folder.Mission()); },
            ThrowsMessage<WrittenThenFailed>(::testing::StartsWith(
                DisplayName(folder.Mission()) + " was written; its previous file is kept as " +
                kReplaced + ": rename it to campgn01.mis.bak to keep it (its backup ")));
        EXPECT_EQ(folder.Contents().at("campgn01.mis"), "new");
        EXPECT_EQ(folder.Contents().at(kReplaced), "previous");
        EXPECT_EQ(folder.Contents().at("campgn01.mis.bak"), "older backup");
    }
}

#ifndef _WIN32
// The file system of a write killed at one of its calls: the process ends there, as a kill ends
// it, before the call is made.
class KillingFileSystem final : public FaultyFileSystem {
  public:
    int killAt = -1;
    int calls = 0;

    std::optional<SystemFile> CreateNew(const fs::path& path, const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::CreateNew(path, shownAs);
    }
    std::optional<SystemFile> OpenToReplace(const fs::path& path,
                                            const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::OpenToReplace(path, shownAs);
    }
    std::optional<FileState> StateAt(const fs::path& path, const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::StateAt(path, shownAs);
    }
    std::optional<FileState> EntryStateAt(const fs::path& path,
                                          const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::EntryStateAt(path, shownAs);
    }
    void Write(SystemFile& file, std::span<const std::uint8_t> bytes) override {
        Step();
        FaultyFileSystem::Write(file, bytes);
    }
    std::optional<fs::path> ReplaceKeepingReplaced(const fs::path& replacement,
                                                   const fs::path& target,
                                                   const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::ReplaceKeepingReplaced(replacement, target, shownAs);
    }
    NamingOutcome RenameWithoutReplacing(const fs::path& from, const fs::path& to,
                                         const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::RenameWithoutReplacing(from, to, shownAs);
    }
    NamingOutcome MakeLink(const fs::path& existing, const fs::path& newName,
                           const std::string& shownAs) override {
        Step();
        return FaultyFileSystem::MakeLink(existing, newName, shownAs);
    }
    void RenameOver(const fs::path& from, const fs::path& to, const std::string& shownAs) override {
        Step();
        FaultyFileSystem::RenameOver(from, to, shownAs);
    }
    void RemoveName(const fs::path& path, const std::string& shownAs) override {
        Step();
        FaultyFileSystem::RemoveName(path, shownAs);
    }

  private:
    void Step() {
        if (calls++ == killAt) {
            _exit(0);
        }
    }
};

struct ReplaceWay {
    const char* name;
    bool cannotExchange;
    bool cannotRenameWithoutReplacing;
    bool refuseLinks;
};

// Runs what in a child process that ends at call killAt of files (never, for -1), and waits for
// it; the calls it made before, or all of them.
int RunKilled(const ReplaceWay& way, int killAt, const std::function<void(FileSystem&)>& what) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        KillingFileSystem files;
        files.cannotExchange = way.cannotExchange;
        files.cannotRenameWithoutReplacing = way.cannotRenameWithoutReplacing;
        files.refuseLinks = way.refuseLinks;
        files.killAt = killAt;
        try {
            what(files);
        } catch (...) {
            _exit(1);
        }
        const int calls = files.calls;
        _exit(write(pipeEnds[1], &calls, sizeof calls) == sizeof calls ? 0 : 1);
    }
    close(pipeEnds[1]);
    int calls = -1;
    if (read(pipeEnds[0], &calls, sizeof calls) != sizeof calls) {
        calls = -1;
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return calls;
}

// Copies every file of a folder with its time, and two names of one file as two names.
void CopyFolder(const fs::path& from, const fs::path& to) {
    std::vector<std::string> copied;
    for (const std::string& name : FolderEntries(from)) {
        const auto sameFile = std::ranges::find_if(copied, [&](const std::string& other) {
            return fs::equivalent(from / other, from / name);
        });
        if (sameFile != copied.end()) {
            fs::create_hard_link(to / *sameFile, to / name);
            continue;
        }
        fs::copy_file(from / name, to / name);
        fs::last_write_time(to / name, fs::last_write_time(from / name));
        copied.push_back(name);
    }
}

constexpr ReplaceWay kWays[] = {{"exchanged", false, false, false},
                                {"renamed", true, false, false},
                                {"linked", true, true, false},
                                {"renamed over an empty file", true, true, true}};

// A write killed at each of its calls, on each way a file system replaces a file, and then its
// end killed at each of its own: the next Tarvik to meet the file leaves it as it was or as
// written, the matching backup beside it, and nothing else.
TEST(StoppedWriteTest, EveryKillEndsAsWrittenOrAsItWas) {
    const std::vector<std::uint8_t> written{'n', 'e', 'w'};
    const auto write = [&](const fs::path& mission) {
        return [&written, mission](FileSystem& files) {
            // Not forced to the disk: a kill leaves what the system has, forced or not.
            WriteFileSafely(mission, written,
                            SafeWriteOptions{.keepBackup = true, .forceToDisk = false}, files);
        };
    };
    const auto settle = [](const fs::path& mission) {
        return [mission](FileSystem& files) { Settle(mission, files); };
    };
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        int finished = 0;
        int undone = 0;
        StoppedWriteFolder whole;
        whole.Plant({Previous("campgn01.mis"), kOlderBackup});
        const int writeCalls = RunKilled(way, -1, write(whole.Mission()));
        ASSERT_EQ(whole.Contents(), kFinished);
        for (int killAt = 0; killAt <= writeCalls; ++killAt) {
            StoppedWriteFolder folder;
            folder.Plant({Previous("campgn01.mis"), kOlderBackup});
            RunKilled(way, killAt, write(folder.Mission()));
            const Folder stopped = folder.Contents();
            // Its end is killed too, at each of its calls; the next one ends the write.
            for (int settleKill = 0;; ++settleKill) {
                SCOPED_TRACE("write killed at call " + std::to_string(killAt) +
                             ", its end at call " + std::to_string(settleKill));
                StoppedWriteFolder again;
                CopyFolder(folder.Path(), again.Path());
                const int settleCalls = RunKilled(way, settleKill, settle(again.Mission()));
                RunKilled(way, -1, settle(again.Mission()));
                const Folder after = again.Contents();
                EXPECT_TRUE(after == kFinished || after == kUndone)
                    << ::testing::PrintToString(stopped) << " ended as "
                    << ::testing::PrintToString(after);
                if (settleCalls >= 0) {  // the end ran whole
                    (after == kFinished ? finished : undone) += 1;
                    break;
                }
            }
        }
        EXPECT_GT(finished, 0);
        EXPECT_GT(undone, 0);
    }
}
#endif

}  // namespace
}  // namespace tarvik::test
