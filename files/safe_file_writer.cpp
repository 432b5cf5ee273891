#include "files/safe_file_writer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "files/file_access.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kNameAttempts = 64;
constexpr int kHoldAttempts = 8;
constexpr int kMaxLinkHops = 40;
constexpr const char* kChanged = "it has changed since it was opened; open it again";
constexpr const char* kTaken = "another Tarvik is writing it";

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Eight hex digits that no other writer, in this process or another, is likely to draw.
std::string UniqueSuffix() {
    thread_local std::mt19937_64 generator(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix = ".tarvik-";
    std::uint64_t value = generator();
    for (int i = 0; i < 8; ++i, value >>= 4) {
        suffix += kDigits[value & 15];
    }
    return suffix;
}

// How an existing file is read-only, with what the player can do about it, or nothing when it
// may be written. A rename would replace a read-only file without asking, but the player made
// it read-only to keep it; and a file that another user has not let this one write must not be
// replaced by one of its own.
std::optional<std::string> ReadOnlyAs(const fs::path& file, const fs::file_status& status) {
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
#ifdef _WIN32
        return "is read-only; clear Read-only in its Properties to let Tarvik replace it";
#else
        return "is read-only; allow writing (chmod u+w '" + DisplayName(file) +
               "') to let Tarvik replace it";
#endif
    }
    if (MayWrite(file)) {
        return std::nullopt;
    }
#ifdef _WIN32
    return "is read-only for you; its owner or an administrator can let you write it";
#else
    return "is read-only for you; its owner or root can let you write it";
#endif
}

bool SameFile(const FileState& first, const FileState& second) {
    return first.device == second.device && first.node == second.node;
}

// Opens an existing file to replace it and takes its lock; nothing when there is no file of
// that name. Held until after the rename, so that no other Tarvik checks or replaces the file in
// between.
std::optional<SystemFile> HoldToReplace(const fs::path& file, const std::string& shownAs) {
    for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
        std::optional<SystemFile> held = SystemFile::OpenToReplace(file, shownAs);
        if (!held) {
            return std::nullopt;
        }
        if (!held->TryLock()) {
            throw WriteFailure(shownAs, kTaken);
        }
        // A writer that renamed its file over this one between the open and the lock has left
        // this one holding the old file; the check is made again on the new one.
        const std::optional<FileState> named = StateAt(file);
        if (named && SameFile(*named, held->State())) {
            return held;
        }
    }
    if (!StateAt(file)) {
        return std::nullopt;
    }
    throw WriteFailure(shownAs, kTaken);
}

}  // namespace

SafeFileWriter::SafeFileWriter(const fs::path& target, const SafeWriteOptions& options,
                               const FileState* attributesOf)
    : target_(FileBehindLinks(target)), options_(options), shownAs_(DisplayName(target)) {
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    replacing_ = fs::exists(status);
    if (fs::is_directory(status)) {
        throw WriteFailure(shownAs_, "it is a folder");
    }
    if (const auto refusal = replacing_ ? ReadOnlyAs(target_, status) : std::nullopt) {
        throw WriteFailure(shownAs_, "it " + *refusal);
    }
    // The backup is checked before the write: one the player made read-only to keep the
    // original safe is never replaced, and the file is then not written either.
    if (options_.keepBackup && replacing_) {
        const fs::path backup = BackupPathFor(target_);
        const fs::file_status backupStatus = fs::status(backup, error);
        if (const auto refusal = fs::is_regular_file(backupStatus)
                                     ? ReadOnlyAs(backup, backupStatus)
                                     : std::nullopt) {
            throw WriteFailure(shownAs_, "its backup " + DisplayName(backup) + " " + *refusal);
        }
    }
    // A name of its own for every writer: two writers never share a temporary file, and one
    // left behind by a run that was killed never stands in the way of the next.
    for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
        temporary_ = WithSuffix(target_, UniqueSuffix());
        file_ = SystemFile::CreateNew(temporary_, shownAs_);
    }
    if (!file_) {
        throw WriteFailure(shownAs_, "no new file can be made in its folder (every name is taken)");
    }
    const std::optional<FileState> attributes =
        attributesOf != nullptr ? std::optional(*attributesOf)
                                : (replacing_ ? StateAt(target_) : std::nullopt);
    if (attributes) {
        file_->TakeAttributesOf(*attributes);
    }
    buffer_.reserve(kBufferSize);
}

SafeFileWriter::~SafeFileWriter() {
    if (!committed_) {
        Discard();
    }
}

void SafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!file_) {
        throw WriteFailure(shownAs_, "an earlier write failed");
    }
    const std::size_t allowed = std::min(
        bytes.size(), options_.failAfterBytes - std::min(written_, options_.failAfterBytes));
    try {
        if (buffer_.size() + allowed > kBufferSize) {
            Flush();
        }
        if (allowed >= kBufferSize) {
            file_->Write(bytes.first(allowed));
        } else {
            buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + allowed);
        }
        written_ += allowed;
        if (allowed < bytes.size()) {
            Flush();
            throw WriteFailure(shownAs_, "the write was interrupted");
        }
    } catch (const FileError&) {
        Discard();
        throw;
    }
}

void SafeFileWriter::Write(std::string_view text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

SafeWriteResult SafeFileWriter::Commit() {
    if (!file_) {
        throw WriteFailure(shownAs_, "an earlier write failed");
    }
    SafeWriteResult result{.file = target_, .backup = std::nullopt};
    try {
        Flush();
        if (options_.forceToDisk) {
            file_->ForceToDisk();
        }
        // Closed before anything else happens to it: an open file cannot be renamed on every
        // platform.
        file_->Close();
        file_.reset();
        std::optional<SystemFile> held = HoldToReplace(target_, shownAs_);
        if (held) {
            result.backup = CheckAndKeepBackup(*held);
        } else if (options_.unchangedSince) {
            throw WriteFailure(shownAs_, kChanged);
        }
        RenameOver(temporary_, target_, held.has_value(), shownAs_);
    } catch (const FileError&) {
        Discard();
        throw;
    }
    committed_ = true;
    if (options_.forceToDisk) {
        SyncFolder(target_.parent_path());
    }
    return result;
}

// Makes sure that the held target is still the file that was read, and keeps it as the backup
// when asked; where the backup went. The file is read once, in pieces, for both (a second time
// only for a linked backup that cannot take the backup's name).
std::optional<fs::path> SafeFileWriter::CheckAndKeepBackup(SystemFile& held) {
    if (!options_.unchangedSince && !options_.keepBackup) {
        return std::nullopt;
    }
    const FileState state = held.State();
    const fs::path backup = BackupPathFor(target_);
    const fs::path backupFile = options_.keepBackup ? FileBehindLinks(backup) : backup;
    const bool linked =
        options_.keepBackup && !options_.refuseLinks && LinkForBackup(backupFile, state);
    const auto asBackupFailure = [&](const WriteFailure& failure) {
        return WriteFailure(shownAs_, "its backup " + DisplayName(backup) + " cannot be made (" +
                                          failure.Reason() + ")");
    };
    std::unique_ptr<SafeFileWriter> copy;
    std::uint64_t hash = 0;
    try {
        if (options_.keepBackup && !linked) {
            copy = StartBackupCopy(backup, state);
        }
        if (options_.unchangedSince || copy) {
            hash = ReadHeld(held, copy.get());
        }
    } catch (const WriteFailure& failure) {
        throw asBackupFailure(failure);
    }
    if (options_.unchangedSince && SnapshotOf(state, hash) != *options_.unchangedSince) {
        throw WriteFailure(shownAs_, kChanged);
    }
    try {
        if (linked && !RenameLinkOverBackup(backupFile, DisplayName(backup))) {
            copy = StartBackupCopy(backup, state);
            ReadHeld(held, copy.get());
        }
        if (copy) {
            copy->Commit();
        }
    } catch (const WriteFailure& failure) {
        throw asBackupFailure(failure);
    }
    return options_.keepBackup ? std::optional(backup) : std::nullopt;
}

// Keeps the file being replaced as its backup by giving it the backup's name too (a hard link)
// rather than copying it: linked here under a name of its own beside the backup, it is renamed
// over the backup once the file is checked, so that a failure leaves the old backup; the file
// takes its owner, permissions and bytes along. false where the file system refuses links.
bool SafeFileWriter::LinkForBackup(const fs::path& backupFile, const FileState& original) {
    // A write whose last rename failed can have left the backup as this very file (whose lock
    // this writer holds already).
    if (const std::optional<FileState> kept = StateAt(backupFile);
        kept && SameFile(*kept, original)) {
        return true;
    }
    for (int attempt = 0; attempt < kNameAttempts && backupLink_.empty(); ++attempt) {
        fs::path name = WithSuffix(backupFile, UniqueSuffix());
        const LinkOutcome outcome = MakeLink(target_, name);
        if (outcome == LinkOutcome::Refused) {
            return false;
        }
        if (outcome == LinkOutcome::Made) {
            backupLink_ = std::move(name);
        }
    }
    if (backupLink_.empty()) {
        return false;
    }
    // The name was linked, not the open file: a program that has put another file in the
    // target's place since it was held would have given that file to the backup.
    const std::optional<FileState> linked = StateAt(backupLink_);
    if (!linked || !SameFile(*linked, original)) {
        throw WriteFailure(shownAs_, kChanged);
    }
    return true;
}

// false, with the link removed, when the rename fails: the copy then takes over, and tells any
// failure of its own. The folder is not forced to the disk here: the link is in the target's
// file system, whose journal puts this rename on the disk before the target's that follows, and
// the folder is forced after that one. (A copy, made where links are refused, as on FAT, which
// keeps no journal, still forces its own.)
bool SafeFileWriter::RenameLinkOverBackup(const fs::path& backupFile, const std::string& shownAs) {
    if (backupLink_.empty()) {
        return true;  // the backup is this file already
    }
    try {
        std::optional<SystemFile> held = HoldToReplace(backupFile, shownAs);
        if (RenameLinkOver(backupLink_, backupFile, held)) {
            backupLink_.clear();
        }
    } catch (const WriteFailure&) {  // the copy tells it
    }
    if (!backupLink_.empty()) {
        std::error_code ignored;
        fs::remove(std::exchange(backupLink_, {}), ignored);
        return false;
    }
    return true;
}

// The previous backup is replaced only by a finished copy, made as safely as the file itself,
// so a failed copy leaves it as it was.
std::unique_ptr<SafeFileWriter> SafeFileWriter::StartBackupCopy(const fs::path& backup,
                                                                const FileState& original) {
    SafeWriteOptions copyOptions;
    copyOptions.forceToDisk = options_.forceToDisk;
    copyOptions.failAfterBytes = options_.failAfterBytes - written_;
    return std::unique_ptr<SafeFileWriter>(new SafeFileWriter(backup, copyOptions, &original));
}

// The hash of the held file's bytes, read through this writer's buffer (the new file is
// written, so it is free) and handed on to copy when there is one.
std::uint64_t SafeFileWriter::ReadHeld(SystemFile& held, SafeFileWriter* copy) {
    ContentHasher hasher;
    buffer_.resize(kBufferSize);
    held.ReadThrough(buffer_, [&](std::span<const std::uint8_t> piece) {
        hasher.Add(piece);
        if (copy != nullptr) {
            copy->Write(piece);
        }
    });
    buffer_.clear();
    return hasher.Value();
}

void SafeFileWriter::Flush() {
    if (!buffer_.empty()) {
        file_->Write(buffer_);
        buffer_.clear();
    }
}

void SafeFileWriter::Discard() {
    file_.reset();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    if (!backupLink_.empty()) {
        fs::remove(std::exchange(backupLink_, {}), ignored);
    }
}

SafeWriteResult WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes,
                                const SafeWriteOptions& options) {
    SafeFileWriter writer(target, options);
    writer.Write(bytes);
    return writer.Commit();
}

fs::path FileBehindLinks(const fs::path& path) {
    fs::path file = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            // Spelled out, so that a backup beside it is named plainly.
            const fs::path spelledOut = hop == 0 ? file : fs::weakly_canonical(file, error);
            return spelledOut.empty() ? file : spelledOut;
        }
        const fs::path next = fs::read_symlink(file, error);
        if (error) {
            throw WriteFailure(DisplayName(path), error.message());
        }
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    throw WriteFailure(DisplayName(path), "its links lead round in a circle");
}

fs::path BackupPathFor(const fs::path& target) {
    return WithSuffix(target, ".bak");
}

}  // namespace tarvik
