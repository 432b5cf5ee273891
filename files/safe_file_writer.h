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
};

// Where a committed write put the file, and the backup when it now holds the previous file's
// bytes (beside the file a link leads to, for a link).
struct SafeWriteResult {
    std::filesystem::path file;
    std::optional<std::filesystem::path> backup;
};

// Writes a file so that it is either left as it was or holds all of the new bytes: they go to
// a temporary file of its own beside the target (beside the file it links to, for a link), made
// only where no file of that name exists, and Commit puts it in the target's place. Until then
// the target is untouched, and a writer that is never committed removes its temporary file.
// From the check that the target is unchanged to the replace, Commit holds the target's lock,
// so of two Tarvik writers on one file the second writes nothing. The backup changes only once
// the target has been replaced. After the replace the replaced file is checked again (it is the
// file held and, when one was read, still as read) only where it keeps a name of its own: the
// names were exchanged, or it was linked aside as the backup; not where its backup is a copy,
// nor where names cannot be exchanged and no backup is kept. Failures are FileErrors naming the
// target as it was given.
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
    // The replaced file under a temporary name until it takes the backup's: the file itself
    // under a second name, or a copy of it.
    struct Kept {
        std::filesystem::path name;
        bool copy = false;
    };

    void RefuseUnreplaceableBackup() const;
    SystemFile MakeTemporary(const std::filesystem::path& beside, std::filesystem::path& made);
    SafeWriteResult CommitNewFile();
    SafeWriteResult Committed(std::optional<std::filesystem::path> backup);
    bool IsAsRead(SystemFile& held);
    bool Names(const std::filesystem::path& name, const FileState& file) const;
    void FinishNewFile(const SystemFile* original);
    std::optional<SystemFile> LockReplacement() const;
    std::optional<Kept> KeepAside(SystemFile& held);
    Kept CopyAside(SystemFile& held);
    std::optional<std::filesystem::path> NameBackup(const std::filesystem::path& kept,
                                                    const FileState& replaced);
    FileError BackupFailure(const std::string& reason) const;
    void RefuseAfterFailure() const;
    void ReadThroughBuffer(SystemFile& held, std::uint64_t limit,
                           const SystemFile::PieceSink& eachPiece);
    void WriteBuffer();
    void PutBack();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path backup_;
    SafeWriteOptions options_;
    FileSystem& files_;
    std::string shownAs_;
    std::filesystem::path temporary_;
    // The backup's temporary name, made before a replace where names cannot be exchanged.
    std::filesystem::path aside_;
    // The replaced file's temporary name, from the replace until it takes the backup's name: a
    // failure meanwhile renames it back over the target.
    std::optional<std::filesystem::path> putBack_;
    std::optional<SystemFile> file_;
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

// The backup a safe write to file keeps, "<name>.bak" beside the file it writes: for a link,
// beside the file the link leads to (FileBehindLinks).
std::filesystem::path BackupPathFor(const std::filesystem::path& file);

}  // namespace tarvik
