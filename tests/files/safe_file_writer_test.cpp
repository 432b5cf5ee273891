// Tests of the safe writer: replaces, backups, failures at each step, others' writes, links, modes.
#include "files/safe_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include "files/error.h"
#include "files/file_access.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// How a refusal of a read-only file tells the player to allow writing, on each system.
#ifdef _WIN32
const std::string kAllowWriting = "clear Read-only in its Properties";
#else
const std::string kAllowWriting = "allow writing (chmod u+w '";
#endif

const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12};
const std::vector<std::uint8_t> kOlder{42, 42};
const std::vector<std::string> kFileAlone{"campgn01.mis"};
const std::vector<std::string> kFileAndBackup{"campgn01.mis", "campgn01.mis.bak"};

const SafeWriteOptions kKeepBackup{.keepBackup = true};

std::string Changed(const fs::path& target) {
    return DisplayName(target) +
           ": cannot be written: it has changed since it was opened; open it again";
}

// The snapshot of a file as a reader takes it.
FileSnapshot SnapshotOfFile(const fs::path& file) {
    ContentHasher hasher;
    hasher.Add(ReadBytes(file));
    return SnapshotOf(*StateAt(file, "test"), hasher);
}

bool AreOneFile(const fs::path& first, const fs::path& second) {
    return SameFile(*StateAt(first, "test"), *StateAt(second, "test"));
}

TEST(WriteFileSafelyTest, ReplacesTheFileAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const SafeWriteResult result = WriteFileSafely(target, kNew);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(result.file, target);
    EXPECT_FALSE(result.backup);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);
}

TEST(WriteFileSafelyTest, AnInterruptionAtAnyByteKeepsTheFileAndItsBackup) {
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        for (std::size_t k = 0; k < kNew.size(); ++k) {
            FaultyFileSystem files = FilesThat(way);
            files.failAfterBytes = k;
            EXPECT_THROW(WriteFileSafely(target, kNew, kKeepBackup, files), FileError) << k;
            EXPECT_EQ(ReadBytes(target), kOld) << k;
            EXPECT_EQ(ReadBytes(backup), kOlder) << k;
            EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup) << k;
        }
    }
}

// The backup is the replaced file itself, whichever way it is replaced.
TEST(WriteFileSafelyTest, TheBackupIsTheOldFileItself) {
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        folder.Write("campgn01.mis.bak", kOlder);
        const FileState old = *StateAt(target, "test");
        FaultyFileSystem files = FilesThat(way);
        EXPECT_EQ(WriteFileSafely(target, kNew, kKeepBackup, files).backup, BackupPathFor(target));
        EXPECT_TRUE(SameFile(*StateAt(BackupPathFor(target), "test"), old));
        EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
}

// The backup's name is Tarvik's own: what stands there is replaced as a name, and the backup is
// then the previous file's bytes, as a file of its own.
TEST(WriteFileSafelyTest, TheBackupReplacesWhateverStoodAtItsName) {
    struct Standing {
        const char* name;
        std::function<void(const TemporaryFolder&, const fs::path&)> make;
    };
    const std::vector<Standing> standing{
        {"a second name of the file",
         [](const auto&, const fs::path& target) {
             fs::create_hard_link(target, BackupPathFor(target));
         }},
#ifndef _WIN32  // wine shows symbolic links as plain files
        {"a link to another file",
         [](const auto& folder, const fs::path& target) {
             folder.Write("elsewhere.txt", kOlder);
             fs::create_symlink("elsewhere.txt", BackupPathFor(target));
         }},
        {"a link to the file itself",
         [](const auto&, const fs::path& target) {
             fs::create_symlink("campgn01.mis", BackupPathFor(target));
         }},
        {"a link to nothing",
         [](const auto&, const fs::path& target) {
             fs::create_symlink("nowhere", BackupPathFor(target));
         }},
#endif
    };
    for (const ReplaceWay& way : kWays) {
        for (const Standing& before : standing) {
            SCOPED_TRACE(std::string(way.name) + ", " + before.name);
            const TemporaryFolder folder;
            const auto target = folder.Write("campgn01.mis", kOld);
            before.make(folder, target);
            const std::vector<std::string> entries = FolderEntries(folder.Path());
            FaultyFileSystem files = FilesThat(way);
            EXPECT_EQ(WriteFileSafely(target, kNew, kKeepBackup, files).backup,
                      BackupPathFor(target));
            EXPECT_EQ(ReadBytes(target), kNew);
            EXPECT_FALSE(fs::is_symlink(BackupPathFor(target)));
            EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
            EXPECT_FALSE(AreOneFile(target, BackupPathFor(target)));
            EXPECT_EQ(FolderEntries(folder.Path()), entries);
            if (fs::exists(folder.Path() / "elsewhere.txt")) {
                EXPECT_EQ(ReadBytes(folder.Path() / "elsewhere.txt"), kOlder);
            }
        }
    }
}

// The name a failure says the previous file is kept under ("… is kept as NAME: …").
std::optional<std::string> KeptName(const std::string& message) {
    static const std::regex kKept("is kept as ([^ :]+):");
    std::smatch match;
    if (!std::regex_search(message, match, kKept)) {
        return std::nullopt;
    }
    return match[1].str();
}

// Every call a write makes to the file system fails in turn, alone and then together with any
// one after it (as where the undo of the first failure fails too). Each run ends one of four
// ways: written; refused, with the file and its backup as they were; written, with the previous
// file kept under the name the message gives; or neither, that name given too. The write never
// says that it failed where it wrote the file, and a file of its own that it leaves behind is
// named.
TEST(WriteFileSafelyTest, AFailureAtAnyCallLeavesNothingLostAndSaysWhatIsWhere) {
    const std::regex writtenThenFailed(
        ".*campgn01\\.mis was written; its previous file is kept as campgn01\\.mis\\.tarvik-"
        "[0-9a-f]{8}(\\.replaced)?: rename it to campgn01\\.mis\\.bak to keep it \\(.+\\)");
    const std::regex leftOver(
        ".*campgn01\\.mis was written, but (.+), which Tarvik made beside it, "
        "cannot be removed \\(the device failed\\): delete it");
    std::map<std::string, int> endings;
    for (const ReplaceWay& way : kWays) {
        for (const bool keepBackup : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (keepBackup ? ", backup" : ", no backup"));
            int calls = 0;
            {
                const TemporaryFolder folder;
                const auto target = folder.Write("campgn01.mis", kOld);
                folder.Write("campgn01.mis.bak", kOlder);
                FaultyFileSystem files = FilesThat(way);
                WriteFileSafely(target, kNew, {.keepBackup = keepBackup}, files);
                calls = files.Calls();
            }
            for (int first = 0; first < calls; ++first) {
                for (int second = first; second < calls; ++second) {
                    SCOPED_TRACE("calls " + std::to_string(first) + ", " + std::to_string(second));
                    const TemporaryFolder folder;
                    const auto target = folder.Write("campgn01.mis", kOld);
                    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
                    const FileState old = *StateAt(target, "test");
                    FaultyFileSystem files = FilesThat(way);
                    files.failCalls = {first, second};
                    const SafeWriteOptions options{.keepBackup = keepBackup,
                                                   .forceToDisk = false,
                                                   .unchangedSince = SnapshotOfFile(target)};
                    std::vector<std::string> expected = kFileAndBackup;
                    try {
                        const SafeWriteResult result =
                            WriteFileSafely(target, kNew, options, files);
                        ++endings["written"];
                        EXPECT_EQ(ReadBytes(target), kNew);
                        EXPECT_EQ(ReadBytes(backup), keepBackup ? kOld : kOlder);
                        for (const std::string& warning : result.warnings) {
                            std::smatch match;
                            ASSERT_TRUE(std::regex_match(warning, match, leftOver)) << warning;
                            expected.push_back(fs::path(match[1].str()).filename().string());
                            ++endings["written, a file left named"];
                        }
                    } catch (const WrittenThenFailed& failure) {
                        ++endings["written, then failed"];
                        EXPECT_TRUE(
                            std::regex_match(std::string(failure.what()), writtenThenFailed))
                            << failure.what();
                        EXPECT_EQ(ReadBytes(target), kNew);
                        EXPECT_EQ(ReadBytes(backup), kOlder);
                        const auto kept = KeptName(failure.what());
                        ASSERT_TRUE(kept);
                        EXPECT_EQ(ReadBytes(folder.Path() / *kept), kOld);
                        expected.push_back(*kept);
                    } catch (const LeftHalfWay& failure) {
                        ++endings["left half way"];
                        const auto kept = KeptName(failure.what());
                        ASSERT_TRUE(kept) << failure.what();
                        EXPECT_EQ(ReadBytes(folder.Path() / *kept), kOld);
                        EXPECT_EQ(ReadBytes(backup), kOlder);
                        expected.push_back(*kept);
                        // The target's name holds no file, the new one, or the empty file that the
                        // new one was to replace.
                        if (!fs::exists(target)) {
                            std::erase(expected, "campgn01.mis");
                        } else if (!ReadBytes(target).empty()) {
                            EXPECT_EQ(ReadBytes(target), kNew);
                        }
                    } catch (const FileError& failure) {
                        ++endings["refused"];
                        EXPECT_EQ(ReadBytes(target), kOld) << failure.what();
                        EXPECT_TRUE(SameFile(*StateAt(target, "test"), old));
                        EXPECT_EQ(ReadBytes(backup), kOlder);
                        // Where the undo gave the old file its name back as a second name and
                        // then could not remove the first, that name stays.
                        if (first != second) {
                            for (const std::string& entry : FolderEntries(folder.Path())) {
                                if (std::find(expected.begin(), expected.end(), entry) ==
                                        expected.end() &&
                                    AreOneFile(folder.Path() / entry, target)) {
                                    expected.push_back(entry);
                                }
                            }
                        }
                    }
                    std::sort(expected.begin(), expected.end());
                    EXPECT_EQ(FolderEntries(folder.Path()), expected);
                }
            }
        }
    }
    // The sweep reaches every way a write can end.
    for (const char* ending : {"written", "refused", "written, then failed", "left half way",
                               "written, a file left named"}) {
        EXPECT_GT(endings[ending], 0) << ending;
    }
}

// Another program's bytes written into a file, as `dd conv=notrunc` writes them (making it where
// there is none), with the sharing (on Windows) that lets the file be deleted meanwhile: any
// other open is refused while a writer holds the file.
void WriteInPlace(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
#ifdef _WIN32
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(handle);
#else
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(descriptor);
#endif
}

// Whether a file holds another program's bytes: whole, or written over its start in place.
bool Holds(const fs::path& file, const std::vector<std::uint8_t>& theirs) {
    if (!fs::exists(file)) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    return bytes.size() >= theirs.size() && std::equal(theirs.begin(), theirs.end(), bytes.begin());
}

// Another program that writes the mission file while Tarvik replaces it: into the file itself,
// or as a file of its own renamed over it, as an editor saves (on Windows the writer's hold
// refuses that rename before the replace). Whatever the moment, whichever the way the file
// system replaces, with a backup or without, what it wrote is the mission file or in the backup;
// where the write did not take place, it is the mission file, and the backup is as it was.
TEST(WriteFileSafelyTest, AnotherProgramsWriteDuringTheReplaceIsNeverLost) {
    const std::vector<std::uint8_t> theirs{7, 7, 7, 7, 7, 7, 7};
    struct Change {
        const char* name;
        std::function<void(const TemporaryFolder&, const fs::path&)> make;
    };
    const Change changes[] = {
        {"written in place",
         [&](const auto&, const fs::path& target) { WriteInPlace(target, theirs); }},
        {"renamed over it",
         [&](const auto& folder, const fs::path& target) {
             const fs::path their = folder.Write("theirs.tmp", theirs);
             std::error_code refused;
             fs::rename(their, target, refused);
             if (refused) {  // Windows, while the file is held
                 fs::remove(their);
                 WriteInPlace(target, theirs);
             }
         }},
    };
    // The moments: before the replace; once the old file has a name of its own (where names are
    // exchanged, the new file then has the target's too); once the new file has the target's.
    enum class Moment { BeforeTheReplace, TakenAside, NewFileInPlace };
    const std::pair<Moment, const char*> moments[] = {
        {Moment::BeforeTheReplace, "before the replace"},
        {Moment::TakenAside, "once the old file is aside"},
        {Moment::NewFileInPlace, "once the new file has the name"}};
    for (const ReplaceWay& way : kWays) {
        for (const auto& [moment, momentName] : moments) {
            for (const Change& change : changes) {
                for (const bool keepBackup : {true, false}) {
                    SCOPED_TRACE(std::string(way.name) + ", " + momentName + ", " + change.name +
                                 (keepBackup ? ", backup" : ", no backup"));
                    const TemporaryFolder folder;
                    const auto target = folder.Write("campgn01.mis", kOld);
                    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
                    FaultyFileSystem files = FilesThat(way);
                    bool done = false;
                    const auto once = [&] {
                        if (!std::exchange(done, true)) {
                            change.make(folder, target);
                        }
                    };
                    if (moment == Moment::BeforeTheReplace) {
                        files.beforeReplace = once;
                    } else {
                        files.afterNaming = [&](const fs::path& name) {
                            const bool inPlace = name == target;
                            if (moment == Moment::NewFileInPlace ? inPlace
                                                                 : inPlace != way.cannotExchange) {
                                once();
                            }
                        };
                    }
                    const SafeWriteOptions options{.keepBackup = keepBackup,
                                                   .unchangedSince = SnapshotOfFile(target)};
                    bool written = false;
                    std::optional<std::string> keptAs;
                    try {
                        WriteFileSafely(target, kNew, options, files);
                        written = true;
                    } catch (const LeftHalfWay& failure) {
                        keptAs = KeptName(failure.what());
                    } catch (const FileError& failure) {
                        EXPECT_THAT(failure.what(), HasSubstr("changed since it was opened"));
                    }
                    EXPECT_TRUE(done);
                    EXPECT_TRUE(Holds(target, theirs) || (written && Holds(backup, theirs)));
                    if (!written) {
                        EXPECT_TRUE(Holds(target, theirs));
                        EXPECT_EQ(ReadBytes(backup), kOlder);
                        if (keptAs) {
                            EXPECT_EQ(ReadBytes(folder.Path() / *keptAs), kOld);
                        }
                    }
                }
            }
        }
    }
}

// A program that keeps the mission file open (the simulator, say; on Windows one that lets it be
// deleted) and writes into it after the replace writes into the previous file, which is the
// backup, whichever way the file was replaced.
TEST(WriteFileSafelyTest, AProgramThatKeepsTheFileOpenWritesIntoTheBackup) {
    const std::vector<std::uint8_t> theirs{7, 7, 7};
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
#ifdef _WIN32
        const HANDLE simulator = CreateFileW(target.c_str(), GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(simulator, INVALID_HANDLE_VALUE);
#else
        const int simulator = open(target.c_str(), O_WRONLY);
        ASSERT_GE(simulator, 0);
#endif
        FaultyFileSystem files = FilesThat(way);
        WriteFileSafely(target, kNew, kKeepBackup, files);
#ifdef _WIN32
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(simulator, theirs.data(), static_cast<DWORD>(theirs.size()), &written,
                              nullptr));
        CloseHandle(simulator);
#else
        ASSERT_EQ(write(simulator, theirs.data(), theirs.size()),
                  static_cast<ssize_t>(theirs.size()));
        close(simulator);
#endif
        EXPECT_EQ(ReadBytes(target), kNew);
        std::vector<std::uint8_t> expected = kOld;
        std::copy(theirs.begin(), theirs.end(), expected.begin());
        EXPECT_EQ(ReadBytes(backup), expected);
    }
}

// Another Tarvik that opens the new file in the moment after it has the target's name, before
// this one locks it, and writes it again: the file this one wrote is then the backup, not lost,
// and this one's previous file goes. (Where the new file is locked before it has the name, the
// other is refused instead.)
TEST(WriteFileSafelyTest, TwoTarviksOnOneFileLoseNeitherResult) {
    const std::vector<std::uint8_t> second{5, 5, 5, 5};
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        folder.Write("campgn01.mis.bak", kOlder);
        FaultyFileSystem files = FilesThat(way);
        bool secondWrote = false;
        files.afterNaming = [&](const fs::path& name) {
            if (name == target && !std::exchange(secondWrote, true)) {
                WriteFileSafely(target, second,
                                {.keepBackup = true, .unchangedSince = SnapshotOfFile(target)});
            }
        };
        const SafeWriteOptions options{.keepBackup = true,
                                       .unchangedSince = SnapshotOfFile(target)};
        WriteFileSafely(target, kNew, options, files);
        EXPECT_TRUE(secondWrote);
        EXPECT_EQ(ReadBytes(target), second);
        EXPECT_EQ(ReadBytes(BackupPathFor(target)), kNew);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
}

// A look-up that finds no file where there is one (a stat failing with "no such file") never
// lets a read-only file or backup be replaced, whichever look-up it is, or every one, and
// whichever way the file system replaces: the write looks again at the file it holds, and gives
// a name it found free only where no entry has it.
TEST(WriteFileSafelyTest, ALookUpThatMissesAFileSkipsNoReadOnlyCheck) {
    for (const ReplaceWay& way : kWays) {
        for (const bool ofBackup : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (ofBackup ? ", the backup" : ", the file"));
            int lookUps = 0;
            {
                const TemporaryFolder folder;
                const auto target = folder.Write("campgn01.mis", kOld);
                const auto backup = folder.Write("campgn01.mis.bak", kOlder);
                FaultyFileSystem files = FilesThat(way);
                WriteFileSafely(target, kNew, kKeepBackup, files);
                lookUps = files.LookUpsOf(ofBackup ? backup : target);
            }
            std::vector<std::set<int>> misses(1);
            for (int missed = 0; missed < lookUps; ++missed) {
                misses.front().insert(missed);
                misses.push_back({missed});
            }
            for (const std::set<int>& missed : misses) {
                SCOPED_TRACE(missed.size() > 1 ? "every look-up"
                                               : "look-up " + std::to_string(*missed.begin()));
                const TemporaryFolder folder;
                const auto target = folder.Write("campgn01.mis", kOld);
                const auto backup = folder.Write("campgn01.mis.bak", kOlder);
                const fs::path readOnly = ofBackup ? backup : target;
                const FileState kept = *StateAt(readOnly, "test");
                fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
                FaultyFileSystem files = FilesThat(way);
                files.missedLookUps[readOnly] = missed;
                EXPECT_THROW(WriteFileSafely(target, kNew, kKeepBackup, files), FileError);
                fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
                EXPECT_EQ(ReadBytes(target), kOld);
                EXPECT_EQ(ReadBytes(backup), kOlder);
                EXPECT_TRUE(SameFile(*StateAt(readOnly, "test"), kept));
                EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
            }
        }
    }
}

// The check reads the held file in pieces, and must come to the hash of the whole file as it
// was read.
TEST(WriteFileSafelyTest, AFileChangedSinceItWasReadIsLeftAsItIs) {
    const TemporaryFolder folder;
    std::vector<std::uint8_t> read(200003);
    std::iota(read.begin(), read.end(), std::uint8_t{1});
    const auto target = folder.Write("campgn01.mis", read);
    const auto modified = fs::last_write_time(target);
    SafeWriteOptions options{.keepBackup = true, .unchangedSince = SnapshotOfFile(target)};

    // One byte late in the file changed, its time kept.
    std::vector<std::uint8_t> changed = read;
    changed[150000] ^= 1;
    folder.Write("campgn01.mis", changed);
    fs::last_write_time(target, modified);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                ThrowsMessage<FileError>(Changed(target)));
    EXPECT_EQ(ReadBytes(target), changed);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);

    // The bytes as they were read, at a time that the snapshot knows (not every system sets
    // the time as finely as it keeps it).
    folder.Write("campgn01.mis", read);
    options.unchangedSince = SnapshotOfFile(target);
    WriteFileSafely(target, kNew, options);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), read);
}

// FAT through fusefat gives a file a new time whenever it is renamed, as it is when the writer
// takes it aside: the bytes of a file read whole tell that it is still the one that was read.
TEST(WriteFileSafelyTest, AFileThatARenameGivesANewTimeIsStillTheOneRead) {
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        const SafeWriteOptions options{.keepBackup = true,
                                       .unchangedSince = SnapshotOfFile(target)};
        FaultyFileSystem files = FilesThat(way);
        files.afterNaming = [&](const fs::path&) {
            for (const std::string& entry : FolderEntries(folder.Path())) {
                const fs::path file = folder.Path() / entry;
                if (ReadBytes(file) == kOld) {
                    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
                }
            }
        };
        WriteFileSafely(target, kNew, options, files);
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(ReadBytes(backup), kOld);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
}

TEST(WriteFileSafelyTest, KeepsOneGenerationOfBackup) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    EXPECT_EQ(WriteFileSafely(target, kNew, kKeepBackup).backup, BackupPathFor(target));
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
    WriteFileSafely(target, kOld, kKeepBackup);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kNew);
    EXPECT_EQ(ReadBytes(target), kOld);
    // A new file has no previous contents to keep.
    const auto fresh = folder.Path() / "fresh.mis";
    EXPECT_FALSE(WriteFileSafely(fresh, kNew, kKeepBackup).backup);
    EXPECT_FALSE(fs::exists(BackupPathFor(fresh)));
}

TEST(WriteFileSafelyTest, ABackupThatCannotBeReplacedStopsTheWrite) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::create_directories(folder.Path() / "campgn01.mis.bak" / "in-the-way");
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, kKeepBackup); },
                ThrowsMessage<FileError>(DisplayName(target) + ": cannot be written: its backup " +
                                         DisplayName(BackupPathFor(target)) +
                                         " cannot be made (it is a folder)"));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
}

TEST(WriteFileSafelyTest, AReadOnlyFileIsRefusedAndKept) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT(
        [&] { WriteFileSafely(target, kNew); },
        ThrowsMessage<FileError>(StartsWith(
            DisplayName(target) + ": cannot be written: it is read-only; " + kAllowWriting)));
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);
}

TEST(WriteFileSafelyTest, AReadOnlyBackupIsLeftAloneAndTheWriteRefused) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    fs::permissions(backup, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, kKeepBackup); },
                ThrowsMessage<FileError>(
                    StartsWith(DisplayName(target) + ": cannot be written: its backup " +
                               DisplayName(backup) + " is read-only; " + kAllowWriting)));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(ReadBytes(backup), kOlder);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    // Without a backup the file may be written, and the backup stays as it is.
    WriteFileSafely(target, kNew);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(backup), kOlder);
}

TEST(WriteFileSafelyTest, AMissingFolderIsAClearError) {
    EXPECT_THROW(WriteFileSafely("/nonexistent-folder/x.mis", kNew), FileError);
}

TEST(WriteFileSafelyTest, AFileAnotherTarvikIsWritingIsLeftToIt) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    {
        std::optional<SystemFile> other = SystemFile::OpenToReplace(target, "the other Tarvik");
        ASSERT_TRUE(other && other->TryLock());
        EXPECT_THAT([&] { WriteFileSafely(target, kNew, kKeepBackup); },
                    ThrowsMessage<FileError>(
                        DisplayName(target) +
                        ": cannot be written: it is locked by another program (another Tarvik, "
                        "or a program that is reading or writing it)"));
        // The lock keeps only Tarvik writers out, never a reader.
        EXPECT_EQ(ReadFileBytes(target, 100), kOld);
        EXPECT_EQ(ReadFileBytes(backup, 100), kOlder);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
    WriteFileSafely(target, kNew, kKeepBackup);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(backup), kOld);
}

TEST(SafeFileWriterTest, ATakenNameIsPassedOverForAnotherUntilNoneIsLeft) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    folder.Write("campgn01.mis.bak", kOlder);
    FaultyFileSystem files;
    files.namesTaken = 3;
    {
        SafeFileWriter writer(target, kKeepBackup, files);
        writer.Write(kNew);
        writer.Commit();
    }
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);

    files.namesTaken = 64;
    EXPECT_THAT([&] { WriteFileSafely(target, kOld, kKeepBackup, files); },
                ThrowsMessage<FileError>(DisplayName(target) +
                                         ": cannot be written: no new file can be made in its "
                                         "folder (every name is taken)"));
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
}

#ifndef _WIN32
TEST(WriteFileSafelyTest, AFileThatAReaderHasLockedIsLeftToIt) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const int reader = open(target.c_str(), O_RDONLY);
    ASSERT_EQ(flock(reader, LOCK_SH), 0);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew); },
                ThrowsMessage<FileError>(HasSubstr("it is locked by another program")));
    close(reader);
    EXPECT_EQ(ReadBytes(target), kOld);
}

// The immutable attribute of ext4 and its kin, which the system keeps where root sets it; the
// replace is then refused.
class Immutable {
  public:
    explicit Immutable(const fs::path& file) : descriptor_(open(file.c_str(), O_RDONLY)) {
        int flags = 0;
        set_ = ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0 &&
               (flags |= FS_IMMUTABLE_FL, ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    ~Immutable() {
        int flags = 0;
        if (set_ && ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(descriptor_, FS_IOC_SETFLAGS, &flags);
        }
        close(descriptor_);
    }
    bool IsSet() const { return set_; }

  private:
    int descriptor_;
    bool set_ = false;
};

TEST(WriteFileSafelyTest, AnImmutableFileIsLeftWithItsBackup) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    const Immutable immutable(target);
    if (!immutable.IsSet()) {
        GTEST_SKIP() << "the immutable attribute needs root on a file system that keeps it";
    }
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, kKeepBackup); },
                ThrowsMessage<FileError>(HasSubstr("campgn01.mis: cannot be written: ")));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(ReadBytes(backup), kOlder);
    EXPECT_FALSE(AreOneFile(target, backup));
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
}

std::optional<std::vector<char>> Attribute(const fs::path& file, const char* name) {
    std::vector<char> value(256);
    const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
    if (size < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// An access list in the system's stored form: a version, then a tag, the permission bits and
// an id for each entry.
std::vector<char> AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    std::vector<char> bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>(value >> (8 * i)));
        }
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

// What the system keeps of a file besides its bytes: its mode with the set-user, set-group and
// sticky bits, an extended attribute, an access list whose mask narrows the group, its owner.
TEST(WriteFileSafelyTest, TheNewFileAndTheBackupKeepWhatTheSystemKeptOfTheOld) {
    constexpr std::uint32_t kUserObject = 1, kUser = 2, kGroupObject = 4, kMask = 16, kOther = 32;
    const std::vector<char> accessList = AccessList({{kUserObject, 6, ~0u},
                                                     {kUser, 6, 65534},
                                                     {kGroupObject, 6, ~0u},
                                                     {kMask, 4, ~0u},
                                                     {kOther, 4, ~0u}});
    const std::vector<char> attribute{'k', 'e', 'p', 't'};
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        folder.Write("campgn01.mis.bak", kOlder);
        const bool asRoot = geteuid() == 0;
        if (asRoot) {
            // An owner and a group of different numbers, so that the two swapped show.
            ASSERT_EQ(chown(target.c_str(), 1234, 5678), 0);
        }
        const bool attributes =
            setxattr(target.c_str(), "user.tarvik", attribute.data(), attribute.size(), 0) == 0 &&
            setxattr(target.c_str(), "system.posix_acl_access", accessList.data(),
                     accessList.size(), 0) == 0;
        ASSERT_EQ(chmod(target.c_str(), 07644), 0);  // the group's bits are the list's mask
        struct stat old {};
        ASSERT_EQ(stat(target.c_str(), &old), 0);
        FaultyFileSystem files = FilesThat(way);
        WriteFileSafely(target, kNew, kKeepBackup, files);
        for (const fs::path& file : {target, BackupPathFor(target)}) {
            SCOPED_TRACE(file.filename().string());
            struct stat kept {};
            ASSERT_EQ(stat(file.c_str(), &kept), 0);
            EXPECT_EQ(kept.st_mode, old.st_mode);
            EXPECT_EQ(kept.st_uid, old.st_uid);
            EXPECT_EQ(kept.st_gid, old.st_gid);
            if (attributes) {
                EXPECT_EQ(Attribute(file, "user.tarvik"), attribute);
                EXPECT_EQ(Attribute(file, "system.posix_acl_access"), accessList);
            }
        }
        EXPECT_EQ(ReadBytes(target), kNew);
    }
}

// The process's file mode mask for as long as it lives.
class FileModeMask {
  public:
    explicit FileModeMask(mode_t mask) : previous_(umask(mask)) {}
    FileModeMask(const FileModeMask&) = delete;
    FileModeMask& operator=(const FileModeMask&) = delete;
    ~FileModeMask() { umask(previous_); }

  private:
    mode_t previous_;
};

struct ModeCase {
    const char* name;
    std::optional<mode_t> existing;  // the mode of the file replaced; none for a new file
    mode_t mask;
    mode_t expected;
};

void PrintTo(const ModeCase& modeCase, std::ostream* out) {
    *out << modeCase.name;
}

class FileModeTest : public ::testing::TestWithParam<ModeCase> {};

// A new file is made as any program makes one, readable and writable by all but what the mask
// takes away; a replaced file keeps its own mode, whatever the mask.
TEST_P(FileModeTest, IsTheUsualOneOrTheReplacedFiles) {
    const ModeCase& c = GetParam();
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const fs::path target = folder.Path() / "campgn01.mis";
        if (c.existing) {
            folder.Write("campgn01.mis", kOld);
            ASSERT_EQ(chmod(target.c_str(), *c.existing), 0);
        }
        {
            const FileModeMask mask(c.mask);
            FaultyFileSystem files = FilesThat(way);
            WriteFileSafely(target, kNew, kKeepBackup, files);
        }
        struct stat written {};
        ASSERT_EQ(stat(target.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.expected);
        EXPECT_EQ(ReadBytes(target), kNew);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, FileModeTest,
                         ::testing::Values(ModeCase{"NewUnderTheCommonMask", std::nullopt, 022,
                                                    0644},
                                           ModeCase{"NewUnderAGroupMask", std::nullopt, 007, 0660},
                                           ModeCase{"ReplacedKeepsANarrowerMode", 0600, 022, 0600},
                                           ModeCase{"ReplacedKeepsAWiderMode", 0666, 077, 0666}),
                         CaseName());

TEST(WriteFileSafelyTest, WritesThroughALinkAndKeepsItALink) {
    const TemporaryFolder folder;
    const auto kept = folder.Write("kept/campgn01.mis", kOld);
    fs::create_directory(folder.Path() / "campaign");
    // A chain: a relative link to an absolute one, which leads to the campaign kept elsewhere.
    const auto link = folder.Path() / "campaign" / "campgn01.mis";
    fs::create_symlink(kept, folder.Path() / "campaign" / "absolute");
    fs::create_symlink("absolute", link);
    const SafeWriteResult result = WriteFileSafely(link, kNew, kKeepBackup);
    EXPECT_EQ(result.file, fs::canonical(kept));
    EXPECT_EQ(result.backup, BackupPathFor(fs::canonical(kept)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "absolute");
    EXPECT_EQ(ReadBytes(kept), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(kept)), kOld);
    EXPECT_EQ(FolderEntries(folder.Path() / "campaign"),
              (std::vector<std::string>{"absolute", "campgn01.mis"}));
    EXPECT_EQ(FolderEntries(folder.Path() / "kept"), kFileAndBackup);

    // A link to no file yet makes the file it names.
    fs::create_symlink("../kept/report.txt", folder.Path() / "campaign" / "report.txt");
    WriteFileSafely(folder.Path() / "campaign" / "report.txt", kNew);
    EXPECT_EQ(ReadBytes(folder.Path() / "kept" / "report.txt"), kNew);
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "campaign" / "report.txt"));
}

TEST(WriteFileSafelyTest, LinksInACircleAreAClearError) {
    const TemporaryFolder folder;
    fs::create_symlink("b", folder.Path() / "a");
    fs::create_symlink("a", folder.Path() / "b");
    EXPECT_THAT([&] { WriteFileSafely(folder.Path() / "a", kNew); },
                ThrowsMessage<FileError>(DisplayName(folder.Path() / "a") +
                                         ": cannot be written: its links lead round in a circle"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "a"));
}

// What is no plain file is never replaced by one: a pipe or a device behind a report's name.
TEST(WriteFileSafelyTest, APipeOrADeviceIsNotReplaced) {
    const TemporaryFolder folder;
    const auto pipe = folder.Path() / "report.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { WriteFileSafely(pipe, kNew); },
                ThrowsMessage<FileError>(DisplayName(pipe) +
                                         ": cannot be written: it is a pipe, not a file"));
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    fs::create_symlink("/dev/null", folder.Path() / "null.txt");
    EXPECT_THAT([&] { WriteFileSafely(folder.Path() / "null.txt", kNew); },
                ThrowsMessage<FileError>(HasSubstr("it is a device, not a file")));
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// Run by an unprivileged user (tests/files/as_unprivileged_user.sh runs these as nobody when
// the tests run as root, whom permissions do not bind).
TEST(UnprivilegedWriteTest, AFolderThatForbidsNewFilesIsAClearErrorAndNoOverwrite) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root: run as another user";
    }
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew); },
                ThrowsMessage<FileError>(
                    EndsWith("campgn01.mis: cannot be written: no new file can be made in its "
                             "folder (Permission denied); run Tarvik as a user who may write in "
                             "it, or move the campaign where you may write")));
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);
}

// A user who may not give a file away keeps the group where it is one of theirs, and writes.
TEST(UnprivilegedWriteTest, AFileOfTheUserIsWrittenWithItsModeAndGroup) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "giving a file away is refused to users but root: run as another user";
    }
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    ASSERT_EQ(chmod(target.c_str(), 02640), 0);
    struct stat old {};
    ASSERT_EQ(stat(target.c_str(), &old), 0);
    WriteFileSafely(target, kNew, kKeepBackup);
    struct stat kept {};
    ASSERT_EQ(stat(target.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode, old.st_mode);
    EXPECT_EQ(kept.st_gid, old.st_gid);
    EXPECT_EQ(ReadBytes(target), kNew);
}
#endif

#ifdef _WIN32
// Another program's handle on a file, with the sharing it allows others.
class HeldOpen {
  public:
    HeldOpen(const fs::path& file, DWORD sharing)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() { CloseHandle(handle_); }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// Another program's hold on the file or on its backup, whichever way the file is replaced.
TEST(WriteFileSafelyTest, AFileOrBackupAnotherProgramHoldsOpenIsReplacedOnlyIfItAllowsThat) {
    for (const bool onBackup : {false, true}) {
        for (const ReplaceWay& way : kWays) {
            SCOPED_TRACE(std::string(onBackup ? "backup held, " : "file held, ") + way.name);
            const TemporaryFolder folder;
            const auto target = folder.Write("campgn01.mis", kOld);
            const auto backup = folder.Write("campgn01.mis.bak", kOlder);
            const auto held = onBackup ? backup : target;
            {
                // The simulator, say, which lets others read and write the file but not
                // delete it.
                const HeldOpen simulator(held, FILE_SHARE_READ | FILE_SHARE_WRITE);
                ASSERT_TRUE(simulator.IsOpen());
                const std::string refusal =
                    onBackup ? "its backup " + DisplayName(backup) +
                                   " cannot be made (another program has it open)"
                             : "another program has it open";
                FaultyFileSystem files = FilesThat(way);
                const auto write = [&] { WriteFileSafely(target, kNew, kKeepBackup, files); };
                EXPECT_THAT(write, ThrowsMessage<FileError>(DisplayName(target) +
                                                            ": cannot be written: " + refusal));
                // Held as the file to replace, it is the one the front ends say to close.
                if (!onBackup) {
                    EXPECT_THROW(write(), HeldByAnotherProgram);
                }
                EXPECT_EQ(ReadBytes(target), kOld);
                EXPECT_EQ(ReadBytes(backup), kOlder);
                EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
            }
            {
                // A program that lets the file be deleted does not stand in the way of its
                // replace.
                const HeldOpen viewer(held, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
                ASSERT_TRUE(viewer.IsOpen());
                FaultyFileSystem files = FilesThat(way);
                WriteFileSafely(target, kNew, kKeepBackup, files);
            }
            EXPECT_EQ(ReadBytes(target), kNew);
            EXPECT_EQ(ReadBytes(backup), kOld);
            EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
        }
    }
}

// The attributes a player or the simulator may have set in Windows stay on the new file,
// whichever way it is replaced, and on the backup, the previous file itself. (Read-only is
// refused before a write: AReadOnlyFileIsRefusedAndKept.)
TEST(WriteFileSafelyTest, TheNewFileKeepsHiddenSystemAndArchive) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    for (const ReplaceWay& way : kWays) {
        SCOPED_TRACE(way.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        folder.Write("campgn01.mis.bak", kOlder);
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), kKept));
        FaultyFileSystem files = FilesThat(way);
        WriteFileSafely(target, kNew, kKeepBackup, files);
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(GetFileAttributesW(target.c_str()) & kKept, kKept);
        EXPECT_EQ(GetFileAttributesW(BackupPathFor(target).c_str()) & kKept, kKept);
    }
}
#endif

TEST(SafeFileWriterTest, PiecesOfAnySizeMakeTheWholeFile) {
    const TemporaryFolder folder;
    const auto target = folder.Write("MissionReport.txt", kOld);
    // Pieces smaller than the writer's buffer, one that fills it past its end, one larger.
    std::vector<std::uint8_t> expected;
    SafeFileWriter writer(target);
    for (const std::size_t size : {1u, 700u, 65535u, 3u, 200000u, 0u, 9u}) {
        std::vector<std::uint8_t> piece(size);
        std::iota(piece.begin(), piece.end(), static_cast<std::uint8_t>(expected.size()));
        writer.Write(piece);
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    writer.Write(std::string_view("end"));
    expected.insert(expected.end(), {'e', 'n', 'd'});
    EXPECT_EQ(ReadBytes(target), kOld);  // nothing reaches the target before the commit
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), expected);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"MissionReport.txt"});
}

TEST(SafeFileWriterTest, AWriterThatIsNotCommittedLeavesNothingBehind) {
    const TemporaryFolder folder;
    const auto target = folder.Write("MissionReport.txt", kOld);
    {
        SafeFileWriter writer(target);
        writer.Write(std::vector<std::uint8_t>(100000, 7));
        EXPECT_TRUE(fs::exists(writer.TemporaryPath()));
        EXPECT_EQ(writer.TemporaryPath().parent_path(), target.parent_path());
    }
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"MissionReport.txt"});
}

TEST(SafeFileWriterTest, WritersAtTheSameTimeHaveTemporaryFilesOfTheirOwn) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    SafeFileWriter first(target);
    SafeFileWriter second(target);
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    first.Write(kNew);
    second.Write(kOlder);
    second.Commit();
    EXPECT_EQ(ReadBytes(target), kOlder);
    first.Commit();
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);
}

TEST(SafeFileWriterTest, AFailedWriteCannotBeCommitted) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    FaultyFileSystem files;
    files.failAfterBytes = 3;
    SafeFileWriter writer(target, {}, files);
    // Bytes beyond the buffer go out at once.
    EXPECT_THROW(writer.Write(std::vector<std::uint8_t>(100000, 7)), FileError);
    EXPECT_THROW(writer.Commit(), FileError);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAlone);
}

}  // namespace
}  // namespace tarvik::test
