// The file calls on POSIX: opens, reads, flock, attributes, links, exchanges, careful renames.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "files/posix/posix_calls.h"
#include "files/posix/windows_metadata.h"
#include "files/read_only_text.h"
#include "files/system_file.h"

namespace tarvik {
namespace fs = std::filesystem;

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

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::File;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISLNK(mode)) {
        return FileKind::Link;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    return S_ISFIFO(mode) ? FileKind::Pipe : FileKind::Other;
}

FileState StateOf(const struct stat& info) {
    FileState state;
    state.kind = KindOf(info.st_mode);
    state.size = static_cast<std::uint64_t>(info.st_size);
    state.modified = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    state.device = static_cast<std::uint64_t>(info.st_dev);
    state.node = static_cast<std::uint64_t>(info.st_ino);
    state.ownerMayWrite = (info.st_mode & S_IWUSR) != 0;
    return state;
}

// Without blocking, and never making a terminal the program's own: a named pipe or a device
// behind the name is seen for what it is before anything waits on it.
int OpenRetrying(const fs::path& path, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Whether a refusal to give a file what another has is the system's rule for the running user
// rather than a fault: only root may give a file away (EPERM, or EINVAL for an owner unknown
// here) or set some attributes.
bool RefusedToUser(int code) {
    return (code == EPERM || code == EINVAL) && geteuid() != 0;
}

// Whether the running user is shown as the owner of the open file; an errno of a call before
// is kept.
bool OwnedByRunningUser(int descriptor) {
    const int code = errno;
    struct stat info {};
    const bool owned = ThePosixCalls().fstat(descriptor, &info) == 0 && info.st_uid == geteuid();
    errno = code;
    return owned;
}

// The names of a file's extended attributes, one after the other, each ended by a zero byte;
// none on a file system that keeps none.
std::optional<std::vector<char>> AttributeNames(int descriptor) {
    std::vector<char> names;
    while (true) {
        const ssize_t size = ThePosixCalls().flistxattr(descriptor, names.data(), names.size());
        if (size >= 0 && static_cast<std::size_t>(size) <= names.size()) {
            names.resize(static_cast<std::size_t>(size));
            return names;
        }
        if (size < 0 && KeptByNone(errno)) {
            return std::vector<char>{};
        }
        if (size < 0 && errno != ERANGE) {
            return std::nullopt;
        }
        names.resize(size > 0 ? static_cast<std::size_t>(size) : names.size() * 2 + 256);
    }
}

// One attribute's value as it was read: nothing when it is gone meanwhile; failed, with errno
// set, when it cannot be read.
struct AttributeRead {
    bool failed = false;
    std::optional<std::vector<char>> value;
};

AttributeRead AttributeValue(int descriptor, const char* name) {
    std::vector<char> bytes;
    while (true) {
        const ssize_t size =
            ThePosixCalls().fgetxattr(descriptor, name, bytes.data(), bytes.size());
        if (size >= 0 && static_cast<std::size_t>(size) <= bytes.size()) {
            bytes.resize(static_cast<std::size_t>(size));
            return {.value = std::move(bytes)};
        }
        if (size < 0 && errno == ENODATA) {
            return {};
        }
        if (size < 0 && errno != ERANGE) {
            return {.failed = true, .value = std::nullopt};
        }
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : bytes.size() * 2 + 256);
    }
}

}  // namespace

SystemFile SystemFile::OpenToRead(const fs::path& path, const std::string& shownAs) {
    const int descriptor = OpenRetrying(path, O_RDONLY);
    if (descriptor < 0) {
        throw errno == ENOENT ? MissingFile(shownAs)
                              : ReadFailure(shownAs, FileAction::Open, LastErrorText());
    }
    SystemFile file(descriptor, shownAs, FileAction::Read);
    file.RefuseAnythingButAFile();
    return file;
}

std::optional<SystemFile> SystemFile::OpenToReplace(const fs::path& path,
                                                    const std::string& shownAs) {
    const int descriptor = OpenRetrying(path, O_RDONLY);
    if (descriptor < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        throw FileError(shownAs, FileAction::Write, LastErrorText());
    }
    SystemFile file(descriptor, shownAs, FileAction::Write);
    file.RefuseAnythingButAFile();
    return file;
}

std::optional<SystemFile> SystemFile::CreateNew(const fs::path& path, const std::string& shownAs) {
    // Created as any new file would be; a replace gives it the old file's mode afterwards.
    const int descriptor = OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return std::nullopt;
        }
        const bool forbidden = errno == EACCES || errno == EPERM;
        const std::string cause = LastErrorText();
        throw FileError(shownAs, FileAction::Write,
                        "no new file can be made in its folder (" + cause + ")" +
                            (forbidden ? "; " + FolderForbiddenText() : ""));
    }
    return SystemFile(descriptor, shownAs, FileAction::Write);
}

FileState SystemFile::State() const {
    struct stat info {};
    if (fstat(AsDescriptor(handle_), &info) != 0) {
        Fail(LastErrorText());
    }
    return StateOf(info);
}

SystemFile::Shape SystemFile::ShapeNow() const {
    const FileState state = State();
    return {.kind = state.kind, .size = state.size};
}

std::size_t SystemFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    while (true) {
        const ssize_t got =
            pread(AsDescriptor(handle_), into.data(), into.size(), static_cast<off_t>(offset));
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            Fail(LastErrorText());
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
            Fail(LastErrorText());
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void SystemFile::ForceToDisk() {
    // A file system that keeps nothing to force (EINVAL) has nothing to lose either.
    if (fsync(AsDescriptor(handle_)) != 0 && errno != EINVAL) {
        Fail(LastErrorText());
    }
}

bool SystemFile::TryLock() {
    // flock rather than fcntl: its lock belongs to the open file, so even two writers in one
    // process exclude each other.
    int result = 0;
    do {
        result = flock(AsDescriptor(handle_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return true;
    }
    // A file system that keeps no locks leaves the check of the file's state as the guard.
    if (errno == ENOLCK || errno == ENOTSUP || errno == ENOSYS) {
        return true;
    }
    if (errno != EWOULDBLOCK) {
        Fail(LastErrorText());
    }
    return false;
}

namespace {

// A lock on the whole file of the kind that belongs to the open file (as flock's does), but which
// Linux keeps apart from flock's.
struct flock WholeFileLock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

std::optional<SystemFile> SystemFile::MarkWriteUnderWay(const fs::path& path,
                                                        const std::string& shownAs) {
    std::optional<SystemFile> file = OpenToReplace(path, shownAs);
    if (file) {
        struct flock lock = WholeFileLock(F_RDLCK);
        int result = 0;
        do {
            result = fcntl(AsDescriptor(file->handle_), F_OFD_SETLK, &lock);
        } while (result != 0 && errno == EINTR);
    }
    return file;
}

bool SystemFile::WriteUnderWay() {
    // A write lock would meet any other lock: the answer names the one it meets, if any.
    struct flock lock = WholeFileLock(F_WRLCK);
    return fcntl(AsDescriptor(handle_), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void SystemFile::TakeMetadataOf(const SystemFile& original) {
    PosixCalls& calls = ThePosixCalls();
    const int from = AsDescriptor(original.handle_);
    const int to = AsDescriptor(handle_);
    struct stat info {};
    if (fstat(from, &info) != 0) {
        Fail(LastErrorText());
    }
    // Only root may give a file away, and anyone else a group they are in: their new file stays
    // their own, as a file they copied would. Root is refused nothing where owners are kept, so
    // a refusal to root fails the write, but where the file system keeps no owners at all.
    if (calls.fchown(to, info.st_uid, info.st_gid) != 0 && !KeptByNone(errno) &&
        (!RefusedToUser(errno) ||
         (calls.fchown(to, static_cast<uid_t>(-1), info.st_gid) != 0 && !RefusedToUser(errno)))) {
        Fail(LastErrorText());
    }
    const std::optional<std::vector<char>> names = AttributeNames(from);
    if (!names) {
        Fail(LastErrorText());
    }
    for (std::size_t at = 0; at < names->size();
         at += std::char_traits<char>::length(&(*names)[at]) + 1) {
        const char* name = &(*names)[at];
        const AttributeRead read = AttributeValue(from, name);
        if (read.failed) {
            Fail(LastErrorText());
        }
        const std::optional<std::vector<char>>& value = read.value;
        if (value && calls.fsetxattr(to, name, value->data(), value->size(), 0) != 0 &&
            !KeptByNone(errno) && !RefusedToUser(errno)) {
            Fail(LastErrorText());
        }
    }
    if (!TakeWindowsAttributes(from, to) || !TakeNamedStreams(from, to)) {
        Fail(LastErrorText());
    }
    // The mode last: a change of owner clears the set-user and set-group bits, and an access
    // list sets the group's bits to its mask (which the mode's group bits are). Its owner may
    // always set a file's mode, and the new file is this user's, but on a file system that keeps
    // no modes, or one that shows every file as another user's with one mode for all (exFAT
    // mounted by root, to anyone else: EPERM).
    if (calls.fchmod(to, info.st_mode & 07777) != 0 && !KeptByNone(errno) &&
        !(errno == EPERM && !OwnedByRunningUser(to))) {
        Fail(LastErrorText());
    }
}

void SystemFile::Close() {
    if (handle_ != -1 && close(AsDescriptor(std::exchange(handle_, -1))) != 0 && errno != EINTR) {
        Fail(LastErrorText());
    }
}

namespace {

std::optional<FileState> LookUp(int (*look)(const char*, struct stat*), const fs::path& path,
                                const std::string& shownAs) {
    struct stat info {};
    if (look(path.c_str(), &info) == 0) {
        return StateOf(info);
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return std::nullopt;
    }
    throw FileError(shownAs, FileAction::Write, LastErrorText());
}

}  // namespace

std::optional<FileState> StateAt(const fs::path& path, const std::string& shownAs) {
    return LookUp(stat, path, shownAs);
}

std::optional<FileState> EntryStateAt(const fs::path& path, const std::string& shownAs) {
    return LookUp(lstat, path, shownAs);
}

bool MarkedReadOnlyInWindows(const fs::path& path, const std::string& shownAs) {
    const std::optional<bool> marked = HasReadOnlyAttribute(path);
    if (!marked) {
        throw FileError(shownAs, FileAction::Write, LastErrorText());
    }
    return *marked;
}

bool MayWrite(const fs::path& path) {
    // The effective user, as the write itself will be checked; any other failure (a read-only
    // file system) shows when the new file is made.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

void RenameOver(const fs::path& from, const fs::path& to, const std::string& shownAs) {
    if (rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(shownAs, FileAction::Write, LastErrorText());
    }
}

std::optional<fs::path> ReplaceKeepingReplaced(const fs::path& replacement, const fs::path& target,
                                               const std::string& shownAs) {
    if (renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        return replacement;
    }
    // A file system that cannot exchange two names says that their flag is not valid for it.
    if (errno == EINVAL || errno == ENOSYS) {
        return std::nullopt;
    }
    throw FileError(shownAs, FileAction::Write, LastErrorText());
}

NamingOutcome RenameWithoutReplacing(const fs::path& from, const fs::path& to,
                                     const std::string& shownAs) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return NamingOutcome::Named;
    }
    if (errno == EEXIST) {
        return NamingOutcome::NameTaken;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        return NamingOutcome::NotOffered;
    }
    throw FileError(shownAs, FileAction::Write, LastErrorText());
}

NamingOutcome MakeLink(const fs::path& existing, const fs::path& newName,
                       const std::string& shownAs) {
    if (link(existing.c_str(), newName.c_str()) == 0) {
        return NamingOutcome::Named;
    }
    if (errno == EEXIST) {
        return NamingOutcome::NameTaken;
    }
    // What a file system that keeps no links says (FAT and exFAT: EPERM), or one that keeps no
    // more of this file.
    if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS || errno == EMLINK) {
        return NamingOutcome::NotOffered;
    }
    throw FileError(shownAs, FileAction::Write, LastErrorText());
}

void RemoveName(const fs::path& path, const std::string& shownAs) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw FileError(shownAs, FileAction::Remove, LastErrorText());
    }
}

void SyncFolder(const fs::path& folder) {
    const int descriptor =
        OpenRetrying(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace tarvik
