#include "files/system_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "files/utf_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace fs = std::filesystem;

namespace {

constexpr std::intptr_t kNoHandle = -1;
constexpr std::size_t kReadStep = 65536;

[[noreturn]] void FailToOpen(const std::string& shownAs, const std::string& reason) {
    throw ReadFailure(shownAs, "cannot be opened: " + reason);
}

[[noreturn]] void FailToRead(const std::string& shownAs, const std::string& reason) {
    throw ReadFailure(shownAs, "cannot be read: " + reason);
}

}  // namespace

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), shownAs_(std::move(other.shownAs_)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    if (this != &other) {
        std::swap(handle_, other.handle_);
        std::swap(shownAs_, other.shownAs_);
    }
    return *this;
}

SystemFile::~SystemFile() {
    try {
        Close();
    } catch (const FileError&) {  // nothing was asked of the file that a late failure could undo
    }
}

std::vector<std::uint8_t> SystemFile::ReadAll(const PieceSink& eachPiece) {
    // One byte beyond the size, so that the read that finds the end needs no larger buffer.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(State().size) + 1);
    std::size_t filled = 0;
    // Read to the end as it is now: a file that grows meanwhile is read to its new end.
    while (true) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + kReadStep);
        }
        const std::span<std::uint8_t> piece =
            std::span(bytes).subspan(filled, std::min(kReadStep, bytes.size() - filled));
        const std::size_t got = ReadAt(filled, piece);
        if (got == 0) {
            break;
        }
        if (eachPiece) {
            eachPiece(piece.first(got));
        }
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void SystemFile::ReadThrough(std::span<std::uint8_t> buffer, const PieceSink& eachPiece) {
    std::uint64_t offset = 0;
    while (const std::size_t got = ReadAt(offset, buffer)) {
        eachPiece(buffer.first(got));
        offset += got;
    }
}

#ifdef _WIN32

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

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const fs::path& path, DWORD access, DWORD creation, DWORD flags = 0) {
    return CreateFileW(path.c_str(), access, creation == CREATE_NEW ? 0 : kShareAll, nullptr,
                       creation, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

FileState StateOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    FileState state;
    if (GetFileInformationByHandle(handle, &info)) {
        state.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        state.modified =
            static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                      info.ftLastWriteTime.dwLowDateTime);
        state.device = info.dwVolumeSerialNumber;
        state.node = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    }
    return state;
}

bool IsMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// Opens an existing file; the error code when it cannot. Windows replaces a file in two renames
// (ReplaceFileW), so a file that another writer is replacing has no name for a moment: a name
// missing at first is looked for again a few times before it counts as missing.
HANDLE OpenExisting(const fs::path& path, DWORD access, DWORD& code, DWORD flags = 0) {
    constexpr int kLooks = 5;
    constexpr DWORD kPauseMilliseconds = 2;
    for (int look = 1;; ++look) {
        const HANDLE handle = Open(path, access, OPEN_EXISTING, flags);
        code = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (handle != INVALID_HANDLE_VALUE || !IsMissing(code) || look == kLooks) {
            return handle;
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

}  // namespace

SystemFile SystemFile::OpenToRead(const fs::path& path, const std::string& shownAs) {
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) {
        FailToRead(shownAs, "it is a folder");
    }
    DWORD code = ERROR_SUCCESS;
    const HANDLE handle = OpenExisting(path, GENERIC_READ, code);
    if (handle == INVALID_HANDLE_VALUE) {
        FailToOpen(shownAs, IsMissing(code) ? "the file does not exist" : ErrorText(code));
    }
    return SystemFile(FromHandle(handle), shownAs);
}

std::optional<SystemFile> SystemFile::OpenToReplace(const fs::path& path,
                                                    const std::string& shownAs) {
    // Asking for the right to delete is what a replace needs, and it is refused exactly while
    // another program holds the file without allowing that.
    DWORD code = ERROR_SUCCESS;
    const HANDLE handle = OpenExisting(path, GENERIC_READ | DELETE, code);
    if (handle == INVALID_HANDLE_VALUE) {
        if (IsMissing(code)) {
            return std::nullopt;
        }
        throw WriteFailure(shownAs, code == ERROR_SHARING_VIOLATION ? "another program has it open"
                                                                    : ErrorText(code));
    }
    return SystemFile(FromHandle(handle), shownAs);
}

std::optional<SystemFile> SystemFile::CreateNew(const fs::path& path, const std::string& shownAs) {
    const HANDLE handle = Open(path, GENERIC_WRITE, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
        throw WriteFailure(shownAs,
                           "no new file can be made in its folder (" + ErrorText(code) + ")");
    }
    return SystemFile(FromHandle(handle), shownAs);
}

FileState SystemFile::State() const {
    return StateOf(AsHandle(handle_));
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
        FailToRead(shownAs_, LastErrorText());
    }
    return got;
}

void SystemFile::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(AsHandle(handle_), bytes.data(), piece, &written, nullptr)) {
            throw WriteFailure(shownAs_, LastErrorText());
        }
        bytes = bytes.subspan(written);
    }
}

void SystemFile::ForceToDisk() {
    if (!FlushFileBuffers(AsHandle(handle_))) {
        throw WriteFailure(shownAs_, LastErrorText());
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
    // A file system that keeps no locks leaves the check of the file's state as the guard.
    return GetLastError() != ERROR_LOCK_VIOLATION;
}

// The replace keeps the replaced file's security and attributes itself.
void SystemFile::TakeAttributesOf(const FileState&) {}

void SystemFile::Close() {
    if (handle_ != kNoHandle && !CloseHandle(AsHandle(std::exchange(handle_, kNoHandle)))) {
        throw WriteFailure(shownAs_, LastErrorText());
    }
}

std::optional<FileState> StateAt(const fs::path& path) {
    DWORD code = ERROR_SUCCESS;
    const HANDLE handle =
        OpenExisting(path, FILE_READ_ATTRIBUTES, code, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const FileState state = StateOf(handle);
    CloseHandle(handle);
    return state;
}

// Windows keeps who may write in the read-only attribute, checked by the caller, and in access
// lists, which the open to replace answers.
bool MayWrite(const fs::path&) {
    return true;
}

void RenameOver(const fs::path& replacement, const fs::path& target, bool targetExists,
                const std::string& shownAs) {
    const std::wstring from = FullName(replacement);
    const std::wstring to = FullName(target);
    // ReplaceFileW moves the old file aside while a handle with the right to delete holds it,
    // which a plain rename over it cannot do.
    if (targetExists && ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return;
    }
    const DWORD code = targetExists ? GetLastError() : ERROR_FILE_NOT_FOUND;
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED) {
        throw WriteFailure(shownAs, "another program has it open");
    }
    // Without a target, or when the old file has been moved aside but the new one could not
    // take its name, the name is free for a plain rename.
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        throw WriteFailure(shownAs, ErrorText(code));
    }
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw WriteFailure(shownAs, LastErrorText());
    }
}

LinkOutcome MakeLink(const fs::path& existing, const fs::path& newName) {
    if (CreateHardLinkW(FullName(newName).c_str(), FullName(existing).c_str(), nullptr)) {
        return LinkOutcome::Made;
    }
    const DWORD code = GetLastError();
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? LinkOutcome::NameTaken
                                                                     : LinkOutcome::Refused;
}

bool RenameLinkOver(const fs::path& link, const fs::path& target, std::optional<SystemFile>& held) {
    held.reset();
    // The journal puts the rename on the disk before the replace of the file that follows it.
    return MoveFileExW(FullName(link).c_str(), FullName(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING) != 0;
}

// On Windows the rename is left to the file system's journal: a folder cannot be forced here.
void SyncFolder(const fs::path&) {}

#else

namespace {

std::string ErrorText(int code) {
    return std::generic_category().message(code);
}

std::string LastErrorText() {
    return ErrorText(errno);
}

int AsDescriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

FileState StateOf(const struct stat& info) {
    FileState state;
    state.size = static_cast<std::uint64_t>(info.st_size);
    state.modified = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    state.device = static_cast<std::uint64_t>(info.st_dev);
    state.node = static_cast<std::uint64_t>(info.st_ino);
    state.owner = info.st_uid;
    state.group = info.st_gid;
    state.mode = info.st_mode & 07777;
    return state;
}

int OpenRetrying(const fs::path& path, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

SystemFile SystemFile::OpenToRead(const fs::path& path, const std::string& shownAs) {
    const int descriptor = OpenRetrying(path, O_RDONLY);
    if (descriptor < 0) {
        FailToOpen(shownAs, errno == ENOENT ? "the file does not exist" : LastErrorText());
    }
    SystemFile file(descriptor, shownAs);
    struct stat info {};
    if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        FailToRead(shownAs, "it is a folder");
    }
    return file;
}

std::optional<SystemFile> SystemFile::OpenToReplace(const fs::path& path,
                                                    const std::string& shownAs) {
    const int descriptor = OpenRetrying(path, O_RDONLY);
    if (descriptor < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        throw WriteFailure(shownAs, LastErrorText());
    }
    return SystemFile(descriptor, shownAs);
}

std::optional<SystemFile> SystemFile::CreateNew(const fs::path& path, const std::string& shownAs) {
    // Created as any new file would be; a replace gives it the old file's bits afterwards.
    const int descriptor = OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return std::nullopt;
        }
        throw WriteFailure(shownAs,
                           "no new file can be made in its folder (" + LastErrorText() + ")");
    }
    return SystemFile(descriptor, shownAs);
}

FileState SystemFile::State() const {
    struct stat info {};
    fstat(AsDescriptor(handle_), &info);
    return StateOf(info);
}

std::size_t SystemFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    while (true) {
        const ssize_t got =
            pread(AsDescriptor(handle_), into.data(), into.size(), static_cast<off_t>(offset));
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            FailToRead(shownAs_, LastErrorText());
        }
    }
}

void SystemFile::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(AsDescriptor(handle_), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw WriteFailure(shownAs_, LastErrorText());
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void SystemFile::ForceToDisk() {
    // A file system that keeps nothing to force (EINVAL) has nothing to lose either.
    if (fsync(AsDescriptor(handle_)) != 0 && errno != EINVAL) {
        throw WriteFailure(shownAs_, LastErrorText());
    }
}

bool SystemFile::TryLock() {
    // flock rather than fcntl: its lock belongs to the open file, so even two writers in one
    // process exclude each other.
    int result = 0;
    do {
        result = flock(AsDescriptor(handle_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // A file system that keeps no locks leaves the check of the file's state as the guard.
    return result == 0 || errno != EWOULDBLOCK;
}

void SystemFile::TakeAttributesOf(const FileState& other) {
    const int descriptor = AsDescriptor(handle_);
    // Only root may give the file its owner; anyone may keep the group of a group they are in.
    if (fchown(descriptor, other.owner, other.group) != 0) {
        [[maybe_unused]] const int ignored =
            fchown(descriptor, static_cast<uid_t>(-1), other.group);
    }
    // The permission bits after the owner: a change of owner may clear some of them.
    fchmod(descriptor, other.mode & 0777);
}

void SystemFile::Close() {
    if (handle_ != kNoHandle && close(AsDescriptor(std::exchange(handle_, kNoHandle))) != 0 &&
        errno != EINTR) {
        throw WriteFailure(shownAs_, LastErrorText());
    }
}

std::optional<FileState> StateAt(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StateOf(info);
}

bool MayWrite(const fs::path& path) {
    // The effective user, as the write itself will be checked; any other failure (a read-only
    // file system) shows when the new file is made.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

void RenameOver(const fs::path& replacement, const fs::path& target, bool,
                const std::string& shownAs) {
    if (rename(replacement.c_str(), target.c_str()) != 0) {
        throw WriteFailure(shownAs, LastErrorText());
    }
}

LinkOutcome MakeLink(const fs::path& existing, const fs::path& newName) {
    if (link(existing.c_str(), newName.c_str()) == 0) {
        return LinkOutcome::Made;
    }
    return errno == EEXIST ? LinkOutcome::NameTaken : LinkOutcome::Refused;
}

bool RenameLinkOver(const fs::path& link, const fs::path& target, std::optional<SystemFile>&) {
    return rename(link.c_str(), target.c_str()) == 0;
}

void SyncFolder(const fs::path& folder) {
    const int descriptor =
        OpenRetrying(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

#endif

}  // namespace tarvik
