#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_snapshot.h"
#include "files/system_file.h"

namespace tarvik {

struct SafeWriteOptions {
    // Keep the previous contents of an existing file beside it as "<name>.bak".
    bool keepBackup = false;
    // Wait until the new bytes are on the disk before the rename, so a power cut cannot
    // leave a short file; worth its few milliseconds for a campaign, not for a report.
    bool forceToDisk = true;
    // The target as it was read: when it is no longer that file, nothing is written.
    std::optional<FileSnapshot> unchangedSince{};
    // Fault injection for tests: the write fails once this many bytes have gone out.
    std::size_t failAfterBytes = std::numeric_limits<std::size_t>::max();
    // Fault injection for tests: the file system refuses links, as FAT does, so the backup is
    // a copy.
    bool refuseLinks = false;
};

// Where a committed write put the file and the backup of the previous one (for a link, beside
// the file it leads to).
struct SafeWriteResult {
    std::filesystem::path file;
    std::optional<std::filesystem::path> backup;
};

// Writes a file so that it is either left as it was or holds all of the new bytes: they go to
// a temporary file of its own beside the target (beside the file it links to, for a link), made
// only where no file of that name exists, and Commit renames it over the target. Until then the
// target is untouched, and a writer that is never committed removes its temporary file. From the
// check that the target is unchanged to the rename, Commit holds the target's lock, so of two
// Tarvik writers on one file the second writes nothing. Failures are FileErrors naming the target
// as it was given.
class SafeFileWriter {
  public:
    explicit SafeFileWriter(const std::filesystem::path& target,
                            const SafeWriteOptions& options = {})
        : SafeFileWriter(target, options, nullptr) {}
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter();

    // The next bytes of the file; they are gathered in a buffer of fixed size on the way.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);

    // Puts the new file in the target's place, keeping the backup first when asked.
    SafeWriteResult Commit();

    // Where the bytes go until the commit.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    // attributesOf, when given, is the file whose owner, group and permissions the new file
    // takes (a backup takes the original's); otherwise an existing target's own.
    SafeFileWriter(const std::filesystem::path& target, const SafeWriteOptions& options,
                   const FileState* attributesOf);

    std::optional<std::filesystem::path> CheckAndKeepBackup(SystemFile& held);
    bool LinkForBackup(const std::filesystem::path& backupFile, const FileState& original);
    bool RenameLinkOverBackup(const std::filesystem::path& backupFile, const std::string& shownAs);
    std::unique_ptr<SafeFileWriter> StartBackupCopy(const std::filesystem::path& backup,
                                                    const FileState& original);
    std::uint64_t ReadHeld(SystemFile& held, SafeFileWriter* copy);
    void Flush();
    void Discard();

    std::filesystem::path target_;
    SafeWriteOptions options_;
    std::string shownAs_;
    std::filesystem::path temporary_;
    // The file being replaced under a second name beside its backup, until it takes the
    // backup's name.
    std::filesystem::path backupLink_;
    std::optional<SystemFile> file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t written_ = 0;
    bool replacing_ = false;
    bool committed_ = false;
};

// The whole of bytes written through a SafeFileWriter.
SafeWriteResult WriteFileSafely(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes,
                                const SafeWriteOptions& options = {});

// The file a write to path goes to: where a chain of symbolic links leads (the links stay
// links), or path itself when it is no link.
std::filesystem::path FileBehindLinks(const std::filesystem::path& path);

// The name of the backup a safe write keeps for target.
std::filesystem::path BackupPathFor(const std::filesystem::path& target);

}  // namespace tarvik
