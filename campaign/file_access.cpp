#include "campaign/file_access.h"

#include <fstream>
#include <system_error>

#include "campaign/disk_file.h"
#include "campaign/error.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailWrite(const fs::path& target, const fs::path& temporary,
                            const std::string& reason) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw FileError(DisplayName(target) + ": cannot be written: " + reason);
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Writes the target's present contents over its backup through a temporary copy, so a
// failed copy leaves the previous backup as it was.
void KeepBackup(const fs::path& target, const fs::path& temporary, fs::perms permissions) {
    const fs::path backup = BackupPathFor(target);
    const fs::path backupCopy = TemporaryPathFor(backup);
    std::string problem;
    try {
        const std::vector<std::uint8_t> previous = ReadFileBytes(target);
        problem = WriteToDisk(backupCopy, previous, previous.size(), true);
    } catch (const FileError& error) {
        problem = error.what();
    }
    std::error_code error;
    if (problem.empty()) {
        std::error_code ignored;  // the backup keeps who may read it where that can be set
        fs::permissions(backupCopy, permissions, ignored);
        fs::rename(backupCopy, backup, error);
        problem = error ? error.message() : "";
    }
    if (!problem.empty()) {
        fs::remove(backupCopy, error);
        FailWrite(target, temporary,
                  "its backup " + DisplayName(backup) + " cannot be made (" + problem + ")");
    }
}

}  // namespace

std::string DisplayName(const fs::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        throw FileError(DisplayName(path) + ": cannot be read: it is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string reason =
            fs::exists(path, error) ? LastSystemError() : std::string("the file does not exist");
        throw FileError(DisplayName(path) + ": cannot be opened: " + reason);
    }
    // One read of the whole file into a buffer of its size; a file that grows meanwhile is
    // read to its new end.
    const std::uintmax_t size = fs::file_size(path, error);
    std::vector<std::uint8_t> bytes(error ? 0 : static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        in.read(reinterpret_cast<char*>(bytes.data() + filled),
                static_cast<std::streamsize>(bytes.size() - filled));
        filled += static_cast<std::size_t>(in.gcount());
        if (!in) {
            break;
        }
    }
    if (in.bad()) {
        throw FileError(DisplayName(path) + ": cannot be read: " + LastSystemError());
    }
    bytes.resize(filled);
    return bytes;
}

void RefuseToReplace(const fs::path& target, std::span<const fs::path> kept) {
    std::error_code error;
    const fs::path spelledOut = fs::weakly_canonical(target, error);
    for (const fs::path& file : kept) {
        // Two spellings of one file, or two names of it (a link, a case-blind file system).
        const bool same = fs::equivalent(target, file, error) ||
                          (!spelledOut.empty() && spelledOut == fs::weakly_canonical(file, error));
        if (same) {
            throw FileError(
                DisplayName(target) +
                ": cannot be written: it would replace one of the campaign's files or tables");
        }
    }
}

fs::path TemporaryPathFor(const fs::path& target) {
    return WithSuffix(target, ".tarvik-new");
}

fs::path BackupPathFor(const fs::path& target) {
    return WithSuffix(target, ".bak");
}

void WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes,
                     const SafeWriteOptions& options) {
    const fs::path temporary = TemporaryPathFor(target);
    std::error_code error;
    const fs::file_status original = fs::status(target, error);
    const bool replacing = fs::exists(original);
    // A rename would replace a read-only file without asking; the player made it read-only
    // to keep it.
    if (replacing && (original.permissions() & fs::perms::owner_write) == fs::perms::none) {
        throw FileError(DisplayName(target) + ": cannot be written: it is read-only");
    }
    // The temporary file is closed before anything else happens to it: an open file cannot
    // be removed or renamed on every platform.
    if (const std::string problem =
            WriteToDisk(temporary, bytes, options.failAfterBytes, options.forceToDisk);
        !problem.empty()) {
        FailWrite(target, temporary, problem);
    }
    if (replacing) {
        // The new file keeps who may read it; failing to copy that is no reason to stop.
        fs::permissions(temporary, original.permissions(), error);
    }
    if (options.keepBackup && replacing) {
        KeepBackup(target, temporary, original.permissions());
    }
    fs::rename(temporary, target, error);
    if (error) {
        FailWrite(target, temporary, error.message());
    }
    if (options.forceToDisk) {
        SyncFolder(target.parent_path());
    }
}

}  // namespace tarvik
