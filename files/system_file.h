// The few file calls the standard library lacks, one header for POSIX and Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/error.h"

// Alike on POSIX (posix/) and Windows (windows/): a file made only if its name is free, reads at
// an offset, bytes forced to the disk, an advisory lock, the system's own state of a file and the
// rest of what it keeps of one, and the ways of giving a file a name that the writer's replace
// is made of.
namespace tarvik {

// What a name stands for.
enum class FileKind { File, Folder, Link, Device, Pipe, Other };

// What the system keeps of a file besides its bytes.
struct FileState {
    FileKind kind = FileKind::File;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the modification time in the system's finest unit
    // Which file it is: two names with the same device and node are one file.
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    // Whether its owner may write it (the POSIX owner's write bit; on Windows, the read-only
    // attribute unset).
    bool ownerMayWrite = true;
};

bool SameFile(const FileState& first, const FileState& second);

// Why a name that is no plain file cannot be read or written as one ("it is a folder"), or
// nothing for a plain file.
std::optional<std::string> NotAFile(FileKind kind);

// One open file, closed when the object goes. Every failure is a FileError naming the file
// as shownAs, the name the player knows it by (a temporary file is known by its target's), and
// saying "cannot be read" of a file opened to read, "cannot be written" of one opened to write or
// to replace.
class SystemFile {
  public:
    // Opens an existing file for reading, without waiting (a named pipe without a writer would
    // keep an open waiting for ever); anything but a plain file is refused.
    static SystemFile OpenToRead(const std::filesystem::path& path, const std::string& shownAs);
    // Opens an existing plain file to lock it, read it and then replace it; nothing when there
    // is no file of that name. On Windows this fails with "another program has it open" while any
    // program holds the file without allowing it to be deleted, since such a file cannot be
    // replaced; and while it is open, a program that opens the file without allowing that is
    // refused in turn, so that none can come between the check and the replace.
    static std::optional<SystemFile> OpenToReplace(const std::filesystem::path& path,
                                                   const std::string& shownAs);
    // Makes a new file for writing only if no entry of that name exists; nothing when one does.
    static std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                               const std::string& shownAs);
    // The existing file opened to mark it, while it is open, as one that a write of this process
    // is to replace, with a lock of another kind than TryLock's, which no writer's lock meets and
    // which any number of writers may hold at once: another Tarvik that meets the file meanwhile
    // (WriteUnderWay), under any of its names, leaves the files of that write alone. Nothing where
    // there is no file; a file that cannot be opened is a FileError, as OpenToReplace has it. On
    // Windows nothing either, as nobody can open a new file that is being filled there, and a file
    // held open would keep other programs from opening it. Where the file system keeps no such
    // locks, the file opened marks nothing.
    static std::optional<SystemFile> MarkWriteUnderWay(const std::filesystem::path& path,
                                                       const std::string& shownAs);

    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    ~SystemFile();

    // Takes the pieces of a file as they are read.
    using PieceSink = std::function<void(std::span<const std::uint8_t>)>;
    static constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();

    const std::string& ShownAs() const { return shownAs_; }
    FileState State() const;
    // The bytes from the start as they are now, up to limit of them: a file that grows
    // meanwhile is read to its new end. eachPiece, when given, takes every piece as it is read,
    // while it is fresh in the cache.
    std::vector<std::uint8_t> ReadAll(std::uint64_t limit, const PieceSink& eachPiece = {});
    // The same bytes through buffer, one piece at a time, for a file that need not be held
    // whole.
    void ReadThrough(std::span<std::uint8_t> buffer, std::uint64_t limit,
                     const PieceSink& eachPiece);
    void Write(std::span<const std::uint8_t> bytes);
    // Waits until the bytes written are on the disk, not merely in the system's cache.
    void ForceToDisk();
    // Takes the exclusive lock that Tarvik writers share, without waiting: false when another
    // program holds a lock on the file (on Windows, on the byte the lock takes). It keeps Tarvik
    // from Tarvik, and from a program that locks the file to read or write it; never from one
    // that does not lock it.
    bool TryLock();
    // Whether another open file marks this one as one that a write is to replace
    // (MarkWriteUnderWay); never on Windows.
    bool WriteUnderWay();
    // Gives this file, a new one made to replace original, what the system keeps of original
    // besides its bytes. POSIX: the owner and group, every extended attribute (an access list
    // among them) and the whole mode, the set-user, set-group and sticky bits included, and on
    // NTFS through ntfs-3g Windows' attributes and named streams; Windows: the attributes
    // (hidden, system, archive, not indexed). What the running user may not give
    // (an owner, as anyone but root) is left, and so is what the file system keeps none of (no
    // owners and modes on FAT, none but one owner and mode for all on exFAT, no extended
    // attributes); any other failure is a FileError.
    void TakeMetadataOf(const SystemFile& original);
    // Closes the file; a write that the system failed only now is reported here.
    void Close();

  private:
    using Handle = std::intptr_t;
    SystemFile(Handle handle, std::string shownAs, FileAction purpose)
        : handle_(handle), shownAs_(std::move(shownAs)), purpose_(purpose) {}

    // What the file is and how large, the part of its state that a read needs. On Windows it
    // asks nothing of the file's volume, as State() must for the volume's serial number: under
    // wine that question goes to another process, and took most of the time the window's start
    // spent reading its three setup files.
    struct Shape {
        FileKind kind = FileKind::File;
        std::uint64_t size = 0;
    };
    Shape ShapeNow() const;
    // Up to into.size() bytes from offset on; 0 at the end.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);
    // A FileError of this file, for what it was opened for.
    [[noreturn]] void Fail(const std::string& reason) const;
    // Fails, saying why, for anything but a plain file (a folder, a pipe, a device).
    void RefuseAnythingButAFile() const;

    Handle handle_;
    std::string shownAs_;
    FileAction purpose_;
};

// The state of the file a name leads to (through links), or nothing when there is none. A
// failure to look is a FileError saying that shownAs cannot be written: every caller looks in
// order to write.
std::optional<FileState> StateAt(const std::filesystem::path& path, const std::string& shownAs);

// The same of the entry itself: a symbolic link is a Link, whatever it leads to.
std::optional<FileState> EntryStateAt(const std::filesystem::path& path,
                                      const std::string& shownAs);

// Whether the file at path has Windows' Read-only attribute where the system keeps it apart from
// FileState: on a disk shared with Windows that ntfs-3g mounts. On Windows FileState's
// ownerMayWrite is that attribute, and this is false. A failure to look is a FileError saying
// that shownAs cannot be written.
bool MarkedReadOnlyInWindows(const std::filesystem::path& path, const std::string& shownAs);

// Whether the running user may write the file at path; root may write every file.
bool MayWrite(const std::filesystem::path& path);

// Renames from over to, which may exist or not, even while to is held open by a SystemFile of
// this process (on Windows a replace, which keeps to's security and attributes). A failure is a
// FileError for shownAs; both names are then as they were.
void RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                const std::string& shownAs);

// The ways of replacing a file, one for each thing a file system may offer; where one is not
// offered the writer takes the next. A failure of one that is offered is a FileError for
// shownAs, with the names as they were.

// What a replace adds to the replacement's name to keep the file it replaced (Windows' replace, and
// the writer where names cannot be exchanged).
inline constexpr char kReplacedSuffix[] = ".replaced";

// Puts replacement in target's place and keeps the replaced file under another name in the same
// step, where that name is returned: on Linux the replacement's own, by an exchange of the two
// names (renameat2 RENAME_EXCHANGE); on Windows the replacement's with kReplacedSuffix added
// (ReplaceFileW). Nothing, with both names as they were, where the file system cannot (FUSE
// disks, network shares). target may be held open by a SystemFile of this process.
std::optional<std::filesystem::path> ReplaceKeepingReplaced(
    const std::filesystem::path& replacement, const std::filesystem::path& target,
    const std::string& shownAs);

// What came of an attempt to give a file a name only where no entry has it.
enum class NamingOutcome { Named, NameTaken, NotOffered };

// Renames from to to only where no entry of that name exists, in one step (renameat2
// RENAME_NOREPLACE; on Windows MoveFileExW without leave to replace).
NamingOutcome RenameWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to, const std::string& shownAs);

// Makes newName a second name of the file at existing (a hard link), only where no entry of
// that name exists; NotOffered where the file system keeps no links (FAT, exFAT) or the system
// forbids this one.
NamingOutcome MakeLink(const std::filesystem::path& existing, const std::filesystem::path& newName,
                       const std::string& shownAs);

// Removes the entry at path; nothing when there is none.
void RemoveName(const std::filesystem::path& path, const std::string& shownAs);

// Forces a folder's entries (a rename just made in it) to the disk where the system allows
// it; the rename has happened either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tarvik
