// The safe writer: a file replaced whole or not at all, its previous bytes kept as its backup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_snapshot.h"
#include "files/file_system.h"
#include "files/system_file.h"

namespace tarvik {

struct SafeWriteOptions {
    // Keep the previous contents of an existing file beside it as "<name>.bak".
    bool keepBackup = false;
    // Wait until the new bytes are on the disk before the replace, so a power cut cannot
    // leave a short file; worth its few milliseconds for a campaign, not for a report.
    bool forceToDisk = true;
    // The target as it was read: when it is no longer that file, nothing is written.
    std::optional<FileSnapshot> unchangedSince{};
    // The backup as it was read, for a write of its bytes (a restore): when it is no longer that
    // file, or another write is under way that will name a new one, nothing is written.
    std::optional<FileSnapshot> backupUnchangedSince{};
};

// Where a committed write put the file, and the backup when it now holds the previous file's
// bytes (beside the file a link leads to, for a link).
struct SafeWriteResult {
    std::filesystem::path file;
    std::optional<std::filesystem::path> backup;
    // What the player should know of a write that succeeded: a file of Tarvik's own left beside
    // it that could not be removed (LeftOverText).
    std::vector<std::string> warnings;
};

// Writes a file so that it is either left as it was or holds all of the new bytes: they go to
// a temporary file of its own beside the target (beside the file it links to, for a link), made
// only where no file of that name exists, and Commit puts it in the target's place. Until then
// the target is untouched, and a writer that is never committed removes its temporary file.
//
// Commit runs the same steps on every file system; only how a file takes a name differs, the
// safest way each offers (FileSystem). It holds and locks the file with the target's name and
// checks it (the file that was read, not read-only); takes it aside under a name of its own (by
// an exchange of names where the file system has one, which puts the new file in its place in
// the same step); checks that what was taken aside is the file held, as it was read, and
// otherwise puts it back; puts the new file in place without replacing anything that has come
// to the target's name meanwhile; locks the new file under that name; names the backup; flushes
// the folder; and only then lets go of the lock. So nothing is written over a file other than
// the one that was read, and of two Tarvik writers on one file the second writes nothing until
// the first is done. A program that holds the file open and writes into it after the last check
// writes into the previous file, which becomes the backup (or goes, without one).
//
// Failures are FileErrors naming the target as it was given: until the new file has the
// target's name, and wherever everything could be put back after, the target and its backup are
// as they were. A write that put the new file in place and could not put the previous one back
// throws a WrittenThenFailed, and one that could put neither a LeftHalfWay, each saying where
// the previous file is.
class SafeFileWriter {
  public:
    // Bytes are gathered up to this many before they go to the file; bytes written at least
    // this many at a time go to the file at once, without a copy.
    static constexpr std::size_t kBufferSize = 65536;

    explicit SafeFileWriter(const std::filesystem::path& target,
                            const SafeWriteOptions& options = {},
                            FileSystem& files = SystemFileSystem());
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter();

    // The next bytes of the file; they are gathered in a buffer of fixed size on the way.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);

    // Hands the bytes gathered so far to the new file, so that a failure to write them shows
    // now rather than at the commit.
    void Flush();

    // Puts the new file in the target's place, keeping the previous one as its backup when
    // asked.
    SafeWriteResult Commit();

    // Where the bytes go until the commit.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    SystemFile MakeTemporary();
    std::optional<SystemFile> HoldAndLock();
    void RefuseToReplace(SystemFile* held);
    void FinishNewFile(const SystemFile* held);
    void TakeAside(const SystemFile* held);
    void CheckTakenAside(SystemFile* held);
    void PutInPlace(const SystemFile* held);
    std::optional<SystemFile> LockNewFile();
    std::optional<std::filesystem::path> NameBackup();
    std::optional<std::filesystem::path> NameTakenAsBackup();
    SafeWriteResult Committed(std::optional<std::filesystem::path> backup);
    void PutBackAfter(const FileError& failure);
    void PutBack();
    bool IsAsRead(SystemFile& file, const FileSnapshot& read, bool aside);
    bool BackupIsAsRead();
    bool AnotherWriteUnderWay();
    bool Names(const std::filesystem::path& name, const FileState& file);
    void RemoveLeftOver(const std::filesystem::path& name);
    void RefuseAfterFailure() const;
    void ReadThroughBuffer(SystemFile& held, std::uint64_t limit,
                           const SystemFile::PieceSink& eachPiece);
    void WriteBuffer();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path backup_;
    SafeWriteOptions options_;
    FileSystem& files_;
    std::string shownAs_;
    std::filesystem::path temporary_;
    std::optional<SystemFile> file_;
    // The file the target names when the writer is made, marked as one it is writing.
    std::optional<SystemFile> marked_;
    // The names the new file has had besides the target's, which a failed write removes.
    std::vector<std::filesystem::path> ownNames_;
    // Which file the new one is, so that no name is removed or kept that another program has
    // given a file of its own meanwhile.
    FileState newFile_;
    // The name the replaced file has from the moment it is taken aside until it takes the
    // backup's (or goes), and which file it is.
    std::filesystem::path aside_;
    FileState replaced_;
    // Whether the new file has the target's name.
    bool placed_ = false;
    std::vector<std::string> warnings_;
    std::vector<std::uint8_t> buffer_;
    bool committed_ = false;
};

// The whole of bytes written through a SafeFileWriter.
SafeWriteResult WriteFileSafely(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes,
                                const SafeWriteOptions& options = {},
                                FileSystem& files = SystemFileSystem());

// The file a write to path goes to: where a chain of symbolic links leads (the links stay
// links), or path itself when it is no link.
std::filesystem::path FileBehindLinks(const std::filesystem::path& path);

// Gives previous, the file that a write replaced, the name of its backup as a write does: what
// stands there is replaced as a name, but a folder and a file made read-only are refused with a
// FileError for shownAs, as is a failed rename; both names are then as they were. Where no entry
// is found there, the name is given only where none has it: true when that made it a second name
// of previous (a link), which previous then still is, for the caller to remove.
bool NameAsBackup(const std::filesystem::path& previous, const std::filesystem::path& backup,
                  const std::string& shownAs, FileSystem& files);

// The backup a safe write to file keeps, "<name>.bak" beside the file it writes: for a link,
// beside the file the link leads to (FileBehindLinks).
std::filesystem::path BackupPathFor(const std::filesystem::path& file);

}  // namespace tarvik
