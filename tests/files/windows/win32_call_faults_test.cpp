// Tests of the writer when a Win32 call fails as Windows makes it fail: the error each failure is
// told as, and nothing lost, through the Win32 calls' table.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/windows/win32_calls.h"
#include "support/faulty_file_system.h"
#include "support/replaced_call.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};
const std::vector<std::uint8_t> kOlder{42, 42};
const std::vector<std::string> kFileAndBackup{"campgn01.mis", "campgn01.mis.bak"};

using Open = decltype(::CreateFileW);
using Replace = decltype(::ReplaceFileW);
using Move = decltype(::MoveFileExW);
using Link = decltype(::CreateHardLinkW);
// The calls a case puts in the system's place, for as long as the case runs.
using Faults = std::vector<std::shared_ptr<void>>;

// How many failures they have given, so that a case never passes without its fault.
int failuresGiven = 0;

BOOL Fail(DWORD code) {
    ++failuresGiven;
    SetLastError(code);
    return FALSE;
}

bool EndsWith(LPCWSTR name, const std::wstring& end) {
    return std::wstring_view(name == nullptr ? L"" : name).ends_with(end);
}

// The first open asking for all of access, to make a file or open an existing one as creation
// says, fails with code; the later ones go through.
std::shared_ptr<void> FailingOpen(DWORD access, DWORD creation, DWORD code) {
    return std::make_shared<ReplacedCall<Open>>(
        TheWin32Calls().createFile,
        [access, creation, code, failed = false](LPCWSTR name, DWORD asked, DWORD sharing,
                                                 LPSECURITY_ATTRIBUTES security, DWORD creating,
                                                 DWORD flags, HANDLE model) mutable -> HANDLE {
            if ((asked & access) != access || creating != creation || std::exchange(failed, true)) {
                return ::CreateFileW(name, asked, sharing, security, creating, flags, model);
            }
            Fail(code);
            return INVALID_HANDLE_VALUE;
        });
}

// The first replace that keeps the replaced file under a name of its own fails with code; where
// that is ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, with the replaced file moved to that name already,
// as when the second of its two renames fails. The later replaces go through.
std::shared_ptr<void> FailingReplace(DWORD code) {
    return std::make_shared<ReplacedCall<Replace>>(
        TheWin32Calls().replaceFile,
        [code, failed = false](LPCWSTR replaced, LPCWSTR replacement, LPCWSTR kept, DWORD flags,
                               LPVOID exclude, LPVOID reserved) mutable -> BOOL {
            if (kept == nullptr || std::exchange(failed, true)) {
                return ::ReplaceFileW(replaced, replacement, kept, flags, exclude, reserved);
            }
            if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                ::MoveFileExW(replaced, kept, 0);
            }
            return Fail(code);
        });
}

// Every rename from a name ending in from to one ending in to fails with code, as where another
// program holds the file.
std::shared_ptr<void> FailingMove(const std::wstring& from, const std::wstring& to, DWORD code) {
    return std::make_shared<ReplacedCall<Move>>(
        TheWin32Calls().moveFile, [from, to, code](LPCWSTR source, LPCWSTR target, DWORD flags) {
            if (EndsWith(source, from) && EndsWith(target, to)) {
                return Fail(code);
            }
            return ::MoveFileExW(source, target, flags);
        });
}

// The first link fails with code; the later ones go through.
std::shared_ptr<void> FailingLink(DWORD code) {
    return std::make_shared<ReplacedCall<Link>>(
        TheWin32Calls().createHardLink,
        [code, failed = false](LPCWSTR name, LPCWSTR existing,
                               LPSECURITY_ATTRIBUTES security) mutable -> BOOL {
            if (std::exchange(failed, true)) {
                return ::CreateHardLinkW(name, existing, security);
            }
            return Fail(code);
        });
}

// How a case ends: written; refused with the file and its backup as they were; or neither, the
// previous file kept under a name of its own that the message gives.
enum class Ending { Written, Refused, LeftHalfWay };

struct CallFault {
    const char* name;
    std::function<Faults()> make;
    // The way the writer takes where Windows' own replace is not offered, as on a disk that keeps
    // no links: the file system keeps links, or not.
    bool withoutReplace;
    Ending ending;
    // What the message says after "campgn01.mis: cannot be written: ", as a regular expression.
    const char* told;
};

// The name a message says the previous file is kept under.
std::string KeptName(const std::string& message) {
    static const std::regex kKept("is kept as ([^ :]+):");
    std::smatch match;
    return std::regex_search(message, match, kKept) ? match[1].str() : std::string();
}

// Whether a message says that target cannot be written, and then what told matches.
bool Tells(const std::string& message, const fs::path& target, const char* told) {
    const std::string start = DisplayName(target) + ": cannot be written: ";
    return message.starts_with(start) &&
           std::regex_match(message.substr(start.size()), std::regex(told));
}

// Each failure a Win32 call gives, at the call the writer makes: the player is told it in words,
// and the mission file and its backup are as they were, or written, or, where the failure left
// the file aside and it could not go back, kept under the name the message gives.
TEST(Win32CallFaultTest, EachFailureIsToldAndLosesNothing) {
    const CallFault faults[] = {
        {"the file held by another program that does not let it be deleted",
         [] { return Faults{FailingOpen(DELETE, OPEN_EXISTING, ERROR_SHARING_VIOLATION)}; }, false,
         Ending::Refused, "another program has it open"},
        {"no new file allowed in the folder",
         [] { return Faults{FailingOpen(GENERIC_WRITE, CREATE_NEW, ERROR_ACCESS_DENIED)}; }, false,
         Ending::Refused, "no new file can be made in its folder \\(.+\\)"},
        {"a replace refused while another program holds the file",
         [] { return Faults{FailingReplace(ERROR_SHARING_VIOLATION)}; }, false, Ending::Refused,
         "another program has it open"},
        {"a replace that could not move the file aside",
         [] { return Faults{FailingReplace(ERROR_UNABLE_TO_REMOVE_REPLACED)}; }, false,
         Ending::Refused, "another program has it open"},
        {"a replace that could not move the new file in",
         [] { return Faults{FailingReplace(ERROR_UNABLE_TO_MOVE_REPLACEMENT)}; }, false,
         Ending::Refused, ".+"},
        {"a replace left half done, the file put back",
         [] { return Faults{FailingReplace(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)}; }, false,
         Ending::Refused, ".+"},
        {"a replace left half done, the file not put back",
         [] {
             return Faults{FailingReplace(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2),
                           FailingMove(L".replaced", L"campgn01.mis", ERROR_ACCESS_DENIED)};
         },
         false, Ending::LeftHalfWay,
         ".+; its previous file is kept as [^ ]+: rename it to "
         "campgn01\\.mis to keep it"},
        {"a replace the disk does not offer",
         [] { return Faults{FailingReplace(ERROR_NOT_SUPPORTED)}; }, false, Ending::Written, ""},
        {"the backup's rename refused, the file held by a program that lets it go",
         [] { return Faults{FailingMove(L"", L".bak", ERROR_ACCESS_DENIED)}; }, false,
         Ending::Written, ""},
        {"a link the disk does not keep",
         [] { return Faults{FailingLink(ERROR_INVALID_FUNCTION)}; }, true, Ending::Written, ""},
        {"a link refused", [] { return Faults{FailingLink(ERROR_ACCESS_DENIED)}; }, true,
         Ending::Refused, ".+"},
    };
    for (const CallFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        FaultyFileSystem files;
        files.cannotExchange = fault.withoutReplace;
        files.cannotRenameWithoutReplacing = fault.withoutReplace;
        std::string message;
        failuresGiven = 0;
        {
            const Faults inPlace = fault.make();
            try {
                WriteFileSafely(target, kNew, {.keepBackup = true}, files);
            } catch (const FileError& failure) {
                message = failure.what();
            }
        }
        EXPECT_GT(failuresGiven, 0);
        std::vector<std::string> entries = kFileAndBackup;
        switch (fault.ending) {
            case Ending::Written:
                EXPECT_EQ(message, "");
                EXPECT_EQ(ReadBytes(target), kNew);
                EXPECT_EQ(ReadBytes(backup), kOld);
                break;
            case Ending::Refused:
                EXPECT_TRUE(Tells(message, target, fault.told)) << message;
                EXPECT_EQ(ReadBytes(target), kOld);
                EXPECT_EQ(ReadBytes(backup), kOlder);
                break;
            case Ending::LeftHalfWay: {
                EXPECT_TRUE(Tells(message, target, fault.told)) << message;
                const std::string kept = KeptName(message);
                ASSERT_FALSE(kept.empty()) << message;
                EXPECT_EQ(ReadBytes(folder.Path() / kept), kOld);
                EXPECT_EQ(ReadBytes(backup), kOlder);
                entries = {"campgn01.mis.bak", kept};
                break;
            }
        }
        EXPECT_EQ(FolderEntries(folder.Path()), entries);
    }
}

}  // namespace
}  // namespace tarvik::test
