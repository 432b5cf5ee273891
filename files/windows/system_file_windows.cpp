// The file calls on Windows, wide-character only: opens, reads, locks, links and replaces.
#include <windows.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "files/read_only_text.h"
#include "files/system_file.h"
#include "files/windows/wide_text.h"
#include "files/windows/win32_calls.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t FromHandle(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// The system's text for an error code, in UTF-8, without its closing full stop and line end.
std::string ErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring wide = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.' ||
                             wide.back() == L' ')) {
        wide.pop_back();
    }
    if (wide.empty()) {
        return "system error " + std::to_string(code);
    }
    return Narrow(wide);
}

std::string LastErrorText() {
    return ErrorText(GetLastError());
}

// The failure of a replace, or of the open that comes before it: a sharing violation means
// that another program has the file open.
[[noreturn]] void RefuseReplace(const std::string& shownAs, DWORD code) {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED) {
        throw HeldByAnotherProgram(shownAs, FileAction::Write, "another program has it open");
    }
    throw FileError(shownAs, FileAction::Write, ErrorText(code));
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const fs::path& path, DWORD access, DWORD creation, DWORD flags = 0) {
    return TheWin32Calls().createFile(path.c_str(), access, creation == CREATE_NEW ? 0 : kShareAll,
                                      nullptr, creation, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

FileKind KindOf(HANDLE handle, DWORD attributes) {
    switch (GetFileType(handle)) {
        case FILE_TYPE_CHAR:
            return FileKind::Device;
        case FILE_TYPE_PIPE:
            return FileKind::Pipe;
        case FILE_TYPE_DISK:
            break;
        default:
            return FileKind::Other;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return FileKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::File;
}

// The state of an open handle; nothing when the system cannot tell it.
std::optional<FileState> StateOf(HANDLE handle) {
    FileState state;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        state.kind = KindOf(handle, 0);  // a device or a pipe keeps no file information
        return state;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return std::nullopt;
    }
    state.kind = KindOf(handle, info.dwFileAttributes);
    state.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    state.modified =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    state.device = info.dwVolumeSerialNumber;
    state.node = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    state.ownerMayWrite = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
    return state;
}

bool IsMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// An existing file opened, or INVALID_HANDLE_VALUE and the error code of the failure.
struct Opened {
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD code = ERROR_SUCCESS;
};

// Opens an existing file. Windows replaces a file in two renames (ReplaceFileW), so a file that
// another writer is replacing has no name for a moment: a name missing at first is looked for
// again a few times before it counts as missing.
Opened OpenExisting(const fs::path& path, DWORD access, DWORD flags = 0) {
    constexpr int kLooks = 5;
    constexpr DWORD kPauseMilliseconds = 2;
    for (int look = 1;; ++look) {
        const HANDLE handle = Open(path, access, OPEN_EXISTING, flags);
        const DWORD code = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (handle != INVALID_HANDLE_VALUE || !IsMissing(code) || look == kLooks) {
            return {.handle = handle, .code = code};
        }
        Sleep(kPauseMilliseconds);
    }
}

// The Win32 calls that take a name need it whole: a relative one is not always resolved alike.
std::wstring FullName(const fs::path& path) {
    std::error_code ignored;
    const fs::path full = fs::absolute(path, ignored);
    return (full.empty() ? path : full).wstring();
}

// A folder cannot be opened as a file: it is told by its attributes before the open.
bool IsFolder(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<FileState> LookUp(const fs::path& path, const std::string& shownAs, DWORD flags) {
    const Opened opened =
        OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS | flags);
    if (opened.handle == INVALID_HANDLE_VALUE) {
        if (IsMissing(opened.code)) {
            return std::nullopt;
        }
        throw FileError(shownAs, FileAction::Write, ErrorText(opened.code));
    }
    const std::optional<FileState> state = StateOf(opened.handle);
    const DWORD code = GetLastError();
    CloseHandle(opened.handle);
    if (!state) {
        throw FileError(shownAs, FileAction::Write, ErrorText(code));
    }
    return state;
}

}  // namespace

SystemFile SystemFile::OpenToRead(const fs::path& path, const std::string& shownAs) {
    if (IsFolder(path)) {
        throw ReadFailure(shownAs, FileAction::Read, *NotAFile(FileKind::Folder));
    }
    const Opened opened = OpenExisting(path, GENERIC_READ);
    if (opened.handle == INVALID_HANDLE_VALUE) {
        throw IsMissing(opened.code)
            ? MissingFile(shownAs)
            : ReadFailure(shownAs, FileAction::Open, ErrorText(opened.code));
    }
    SystemFile file(FromHandle(opened.handle), shownAs, FileAction::Read);
    file.RefuseAnythingButAFile();
    return file;
}

std::optional<SystemFile> SystemFile::OpenToReplace(const fs::path& path,
                                                    const std::string& shownAs) {
    if (IsFolder(path)) {
        throw FileError(shownAs, FileAction::Write, *NotAFile(FileKind::Folder));
    }
    // Asking for the right to delete is what a replace needs, and it is refused exactly while
    // another program holds the file without allowing that.
    const Opened opened = OpenExisting(path, GENERIC_READ | DELETE);
    if (opened.handle == INVALID_HANDLE_VALUE) {
        if (IsMissing(opened.code)) {
            return std::nullopt;
        }
        RefuseReplace(shownAs, opened.code);
    }
    SystemFile file(FromHandle(opened.handle), shownAs, FileAction::Write);
    file.RefuseAnythingButAFile();
    return file;
}

std::optional<SystemFile> SystemFile::CreateNew(const fs::path& path, const std::string& shownAs) {
    const HANDLE handle = Open(path, GENERIC_WRITE, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
        throw FileError(shownAs, FileAction::Write,
                        "no new file can be made in its folder (" + ErrorText(code) + ")" +
                            (code == ERROR_ACCESS_DENIED ? "; " + FolderForbiddenText() : ""));
    }
    return SystemFile(FromHandle(handle), shownAs, FileAction::Write);
}

FileState SystemFile::State() const {
    const std::optional<FileState> state = StateOf(AsHandle(handle_));
    if (!state) {
        Fail(LastErrorText());
    }
    return *state;
}

SystemFile::Shape SystemFile::ShapeNow() const {
    const HANDLE handle = AsHandle(handle_);
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return {.kind = KindOf(handle, 0)};
    }
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
        Fail(LastErrorText());
    }
    return {.kind = KindOf(handle, basic.FileAttributes),
            .size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart)};
}

std::size_t SystemFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 30));
    if (!ReadFile(AsHandle(handle_), into.data(), wanted, &got, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        Fail(LastErrorText());
    }
    return got;
}

void SystemFile::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(AsHandle(handle_), bytes.data(), piece, &written, nullptr)) {
            Fail(LastErrorText());
        }
        bytes = bytes.subspan(written);
    }
}

void SystemFile::ForceToDisk() {
    if (!FlushFileBuffers(AsHandle(handle_))) {
        Fail(LastErrorText());
    }
}

bool SystemFile::TryLock() {
    // One byte far beyond any real data: a lock on Windows also bars reading and writing the
    // bytes it covers, and the simulator must never be kept from the file.
    OVERLAPPED where{};
    where.OffsetHigh = 0x40000000;
    if (LockFileEx(AsHandle(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &where)) {
        return true;
    }
    const DWORD code = GetLastError();
    // A file system that keeps no locks leaves the check of the file's state as the guard.
    if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION) {
        return true;
    }
    if (code != ERROR_LOCK_VIOLATION) {
        Fail(ErrorText(code));
    }
    return false;
}

// A new file is made sharing nothing (CreateNew): no other program can open it meanwhile.
std::optional<SystemFile> SystemFile::MarkWriteUnderWay(const fs::path&, const std::string&) {
    return std::nullopt;
}

bool SystemFile::WriteUnderWay() {
    return false;
}

void SystemFile::TakeMetadataOf(const SystemFile& original) {
    // The attributes a player or the simulator may have set; the read-only one is refused before
    // a write, and a replace keeps the old file's security itself.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(AsHandle(original.handle_), FileBasicInfo, &info,
                                      sizeof info)) {
        Fail(LastErrorText());
    }
    // Times of 0 are left as they are.
    FILE_BASIC_INFO kept{};
    kept.FileAttributes =
        (info.FileAttributes & kKept) != 0 ? info.FileAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(AsHandle(handle_), FileBasicInfo, &kept, sizeof kept)) {
        Fail(LastErrorText());
    }
}

void SystemFile::Close() {
    if (handle_ != -1 && !CloseHandle(AsHandle(std::exchange(handle_, -1)))) {
        Fail(LastErrorText());
    }
}

std::optional<FileState> StateAt(const fs::path& path, const std::string& shownAs) {
    return LookUp(path, shownAs, 0);
}

std::optional<FileState> EntryStateAt(const fs::path& path, const std::string& shownAs) {
    return LookUp(path, shownAs, FILE_FLAG_OPEN_REPARSE_POINT);
}

bool MarkedReadOnlyInWindows(const fs::path& /*path*/, const std::string& /*shownAs*/) {
    return false;  // the attribute is FileState's here
}

bool MayWrite(const fs::path& path) {
    // Windows keeps who may write a file in its access list, which an open for writing asks;
    // any other refusal (another program holding it) is told by the open to replace.
    const HANDLE handle = Open(path, GENERIC_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() != ERROR_ACCESS_DENIED;
    }
    CloseHandle(handle);
    return true;
}

void RenameOver(const fs::path& from, const fs::path& to, const std::string& shownAs) {
    const std::wstring source = FullName(from);
    const std::wstring target = FullName(to);
    if (TheWin32Calls().moveFile(source.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return;
    }
    DWORD code = GetLastError();
    // No rename replaces a file that is open. ReplaceFileW moves it aside where every program
    // that holds it allows it to be deleted, as an open with the right to delete tells first.
    if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) {
        const HANDLE probe = Open(to, DELETE, OPEN_EXISTING);
        code = probe == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            if (TheWin32Calls().replaceFile(target.c_str(), source.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                return;
            }
            code = GetLastError();
        }
    }
    RefuseReplace(shownAs, code);
}

std::optional<fs::path> ReplaceKeepingReplaced(const fs::path& replacement, const fs::path& target,
                                               const std::string& shownAs) {
    fs::path kept = replacement;
    kept += kReplacedSuffix;
    const std::wstring keptName = FullName(kept);
    const std::wstring targetName = FullName(target);
    if (TheWin32Calls().replaceFile(targetName.c_str(), FullName(replacement).c_str(),
                                    keptName.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                    nullptr)) {
        return kept;
    }
    const DWORD code = GetLastError();
    // ReplaceFileW is two renames (wine's is, and Windows' may be): the replaced file has gone to
    // the kept name, but the replacement did not follow. It goes back, without replacing a file
    // that has come to the target's name meanwhile; where it cannot, it stays where it is.
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
        !TheWin32Calls().moveFile(keptName.c_str(), targetName.c_str(), MOVEFILE_WRITE_THROUGH)) {
        throw LeftHalfWay(shownAs, ErrorText(code), Narrow(kept.filename().wstring()),
                          Narrow(target.filename().wstring()));
    }
    if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION) {
        return std::nullopt;
    }
    RefuseReplace(shownAs, code);
}

NamingOutcome RenameWithoutReplacing(const fs::path& from, const fs::path& to,
                                     const std::string& shownAs) {
    if (TheWin32Calls().moveFile(FullName(from).c_str(), FullName(to).c_str(),
                                 MOVEFILE_WRITE_THROUGH)) {
        return NamingOutcome::Named;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return NamingOutcome::NameTaken;
    }
    RefuseReplace(shownAs, code);
}

NamingOutcome MakeLink(const fs::path& existing, const fs::path& newName,
                       const std::string& shownAs) {
    if (TheWin32Calls().createHardLink(FullName(newName).c_str(), FullName(existing).c_str(),
                                       nullptr)) {
        return NamingOutcome::Named;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return NamingOutcome::NameTaken;
    }
    if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION ||
        code == ERROR_TOO_MANY_LINKS) {
        return NamingOutcome::NotOffered;
    }
    throw FileError(shownAs, FileAction::Write, ErrorText(code));
}

void RemoveName(const fs::path& path, const std::string& shownAs) {
    if (!DeleteFileW(FullName(path).c_str()) && !IsMissing(GetLastError())) {
        throw FileError(shownAs, FileAction::Remove, LastErrorText());
    }
}

void SyncFolder(const fs::path& folder) {
    // NTFS flushes a folder's entries through a handle to it opened for writing.
    const HANDLE handle = Open(folder.empty() ? fs::path(".") : folder, GENERIC_WRITE,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle != INVALID_HANDLE_VALUE) {
        FlushFileBuffers(handle);
        CloseHandle(handle);
    }
}

}  // namespace tarvik
