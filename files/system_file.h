#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/error.h"

// The few file calls the standard library lacks, on POSIX and Windows alike: a file made only
// if its name is free, reads at an offset, bytes forced to the disk, an advisory lock, the
// system's own state of a file, a second name of a file (a hard link), and a rename over a file
// that is kept open meanwhile.
namespace tarvik {

// A write that failed. The message names the file as the player knows it; Reason says why
// alone, so that a caller can say it of another file.
class WriteFailure : public FileError {
  public:
    WriteFailure(const std::string& shownAs, const std::string& reason)
        : FileError(shownAs + ": cannot be written: " + reason), reason_(reason) {}

    const std::string& Reason() const { return reason_; }

  private:
    std::string reason_;
};

// A file that cannot be opened or read. The message names the file as the player knows it;
// Problem says what went wrong alone ("cannot be opened: the file does not exist"), so that a
// caller can say it of the file in its own words.
class ReadFailure : public FileError {
  public:
    ReadFailure(const std::string& shownAs, const std::string& problem)
        : FileError(shownAs + ": " + problem), problem_(problem) {}

    const std::string& Problem() const { return problem_; }

  private:
    std::string problem_;
};

// What the system keeps of a file besides its bytes.
struct FileState {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the modification time in the system's finest unit
    // Which file it is: two names with the same device and node are one file.
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    // Owner, group and permission bits (POSIX only; 0 elsewhere).
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;
};

// One open file, closed when the object goes. Every failure is a FileError naming the file
// as shownAs, the name the player knows it by (a temporary file is known by its target's).
class SystemFile {
  public:
    // Opens an existing file for reading.
    static SystemFile OpenToRead(const std::filesystem::path& path, const std::string& shownAs);
    // Opens an existing file to lock it, read it and then replace it; nothing when there is no
    // file of that name. On Windows this fails with "another program has it open" while any
    // program holds the file without allowing it to be deleted, since such a file cannot be
    // replaced; and while it is open, a program that opens the file without allowing that is
    // refused in turn, so that none can come between the check and the replace.
    static std::optional<SystemFile> OpenToReplace(const std::filesystem::path& path,
                                                   const std::string& shownAs);
    // Makes a new file for writing only if no entry of that name exists; nothing when one does.
    static std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                               const std::string& shownAs);

    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    ~SystemFile();

    // Takes the pieces of a file as they are read.
    using PieceSink = std::function<void(std::span<const std::uint8_t>)>;

    FileState State() const;
    // Every byte from the start to the end as it is now. eachPiece, when given, takes every
    // piece as it is read, while it is fresh in the cache.
    std::vector<std::uint8_t> ReadAll(const PieceSink& eachPiece = {});
    // The same bytes through buffer, one piece at a time, for a file that need not be held
    // whole.
    void ReadThrough(std::span<std::uint8_t> buffer, const PieceSink& eachPiece);
    void Write(std::span<const std::uint8_t> bytes);
    // Waits until the bytes written are on the disk, not merely in the system's cache.
    void ForceToDisk();
    // Takes the exclusive lock that Tarvik writers share, without waiting: false when another
    // holds it. The lock only keeps Tarvik from Tarvik; it never stops another program.
    bool TryLock();
    // Gives the file the owner, group and permission bits of another, where the system lets
    // it: only root can give a file away, and a failure is no reason to stop a write.
    void TakeAttributesOf(const FileState& other);
    // Closes the file; a write that the system failed only now is reported here.
    void Close();

  private:
    using Handle = std::intptr_t;
    SystemFile(Handle handle, std::string shownAs)
        : handle_(handle), shownAs_(std::move(shownAs)) {}

    // Up to into.size() bytes from offset on; 0 at the end.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);

    Handle handle_;
    std::string shownAs_;
};

// The state of the file a name leads to (through links), or nothing when there is none.
std::optional<FileState> StateAt(const std::filesystem::path& path);

// Whether the running user may write the file at path; root may write every file.
bool MayWrite(const std::filesystem::path& path);

// Renames replacement over target, which exists or not as targetExists says, even while
// target is held open by a SystemFile of its own. A failure is a WriteFailure for shownAs;
// the target is then as it was.
void RenameOver(const std::filesystem::path& replacement, const std::filesystem::path& target,
                bool targetExists, const std::string& shownAs);

// What came of an attempt to give a file a second name.
enum class LinkOutcome { Made, NameTaken, Refused };

// Makes newName a second name of the file at existing (a hard link), only where no entry of
// that name exists: NameTaken when one does, Refused where the file system keeps no links (FAT,
// some network shares) or the system forbids this one.
LinkOutcome MakeLink(const std::filesystem::path& existing, const std::filesystem::path& newName);

// Renames link, a second name (MakeLink) of a file that this process holds open, over target,
// which held holds (when it exists) for the rename where the system allows it. On Windows held
// is closed first: no rename replaces a file that is open, and the replace that RenameOver uses
// refuses a replacement that is open. false, with both names as they were, when the rename
// fails (on Windows while any program has target open), so that the caller can take another
// way.
bool RenameLinkOver(const std::filesystem::path& link, const std::filesystem::path& target,
                    std::optional<SystemFile>& held);

// Forces a folder's entries (a rename just made in it) to the disk where the system allows
// it; the rename has happened either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tarvik
