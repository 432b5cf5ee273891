// The safe writer: a temporary file beside the target, checked and then put in its place.
#include "files/safe_file_writer.h"

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "files/file_access.h"
#include "files/read_only_text.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 64;
constexpr int kHoldAttempts = 8;
constexpr int kMaxLinkHops = 40;
constexpr const char* kChanged = "it has changed since it was opened; open it again";
constexpr const char* kLocked =
    "it is locked by another program (another Tarvik, or a program that is reading or writing "
    "it)";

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
// may be written. A replace would replace a read-only file without asking, but the player made
// it read-only to keep it; and a file that another user has not let this one write must not be
// replaced by one of its own.
std::optional<std::string> ReadOnlyAs(const fs::path& file, const FileState& state) {
    if (!state.ownerMayWrite) {
        return ReadOnlyText(file);
    }
    if (MayWrite(file)) {
        return std::nullopt;
    }
    return ReadOnlyForYouText();
}

// Opens an existing file to replace it and takes its lock; nothing when there is no file of
// that name. A writer that renamed its file over this one between the open and the lock has left
// this one holding the old file; the check is made again on the new one.
std::optional<SystemFile> HoldAndLock(const fs::path& file, const std::string& shownAs) {
    for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
        std::optional<SystemFile> held = SystemFile::OpenToReplace(file, shownAs);
        if (!held) {
            return std::nullopt;
        }
        if (!held->TryLock()) {
            throw FileError(shownAs, FileAction::Write, kLocked);
        }
        const std::optional<FileState> named = StateAt(file, shownAs);
        if (named && SameFile(*named, held->State())) {
            return held;
        }
    }
    if (!StateAt(file, shownAs)) {
        return std::nullopt;
    }
    throw FileError(shownAs, FileAction::Write, kLocked);
}

}  // namespace

SafeFileWriter::SafeFileWriter(const fs::path& target, const SafeWriteOptions& options,
                               FileSystem& files)
    : target_(FileBehindLinks(target)),
      backup_(BackupPathFor(target_)),
      options_(options),
      files_(files),
      shownAs_(DisplayName(target)) {
    // What needs no bytes is checked first, so that a write bound to be refused makes nothing.
    if (const std::optional<FileState> existing = StateAt(target_, shownAs_)) {
        if (const auto refusal = NotAFile(existing->kind)) {
            throw FileError(shownAs_, FileAction::Write, *refusal);
        }
        if (const auto readOnly = ReadOnlyAs(target_, *existing)) {
            throw FileError(shownAs_, FileAction::Write, "it " + *readOnly);
        }
        if (options_.keepBackup) {
            RefuseUnreplaceableBackup();
        }
    }
    file_ = MakeTemporary(target_, temporary_);
    buffer_.reserve(kBufferSize);
}

SafeFileWriter::~SafeFileWriter() {
    if (!committed_) {
        Discard();
    }
}

// The backup is Tarvik's own name: what stands there is replaced as a name (a link, never what
// it leads to), but for a folder, and for a file the player made read-only to keep an original
// safe, which is never replaced; the file is then not written either.
void SafeFileWriter::RefuseUnreplaceableBackup() const {
    const std::optional<FileState> entry = EntryStateAt(backup_, shownAs_);
    if (entry && entry->kind == FileKind::Folder) {
        throw BackupFailure(*NotAFile(FileKind::Folder));
    }
    if (const auto readOnly =
            entry && entry->kind == FileKind::File ? ReadOnlyAs(backup_, *entry) : std::nullopt) {
        throw FileError(shownAs_, FileAction::Write,
                        "its backup " + DisplayName(backup_) + " " + *readOnly);
    }
}

// A new file of its own beside the name given: two writers never share one, and one left
// behind by a run that was killed never stands in the way of the next.
SystemFile SafeFileWriter::MakeTemporary(const fs::path& beside, fs::path& made) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        made = WithSuffix(beside, UniqueSuffix());
        if (std::optional<SystemFile> file = files_.CreateNew(made, shownAs_)) {
            return std::move(*file);
        }
    }
    made.clear();
    throw FileError(shownAs_, FileAction::Write,
                    "no new file can be made in its folder (every name is taken)");
}

void SafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    RefuseAfterFailure();
    try {
        if (buffer_.size() + bytes.size() > kBufferSize) {
            WriteBuffer();
        }
        if (bytes.size() >= kBufferSize) {
            files_.Write(*file_, bytes);
        } else {
            buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        }
    } catch (const FileError&) {
        Discard();
        throw;
    }
}

void SafeFileWriter::Write(std::string_view text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Each step, when it fails, leaves what the one before it left: until the replace the target
// and its backup are as they were, and a failure after it renames the replaced file back.
SafeWriteResult SafeFileWriter::Commit() {
    RefuseAfterFailure();
    try {
        WriteBuffer();
        // 1. Hold and lock the target: no other Tarvik checks or replaces it until the end.
        std::optional<SystemFile> held = HoldAndLock(target_, shownAs_);
        if (!held) {
            return CommitNewFile();
        }
        // 2. It must still be the file that was read.
        if (options_.unchangedSince && !IsAsRead(*held)) {
            throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
        }
        // 3. The new file made whole: what the system keeps of the old one, and on the disk.
        FinishNewFile(&*held);
        // 4, 5. The replace. Where the file system can, the replaced file takes the new one's
        // temporary name in the same step (the two names are exchanged); elsewhere it first
        // gets a temporary name of its own beside the backup, as a second name of the file or,
        // where links are refused, a copy, and the new file is then renamed over it.
        std::optional<Kept> kept;
        if (auto exchanged = files_.ReplaceKeepingReplaced(temporary_, target_, shownAs_)) {
            kept = Kept{.name = std::move(*exchanged)};
        } else {
            kept = KeepAside(*held);
            files_.RenameOver(temporary_, target_, shownAs_);
        }
        putBack_ = kept ? std::optional(kept->name) : std::nullopt;
        const std::optional<SystemFile> replacementLocked = LockReplacement();
        // 6. Where the replaced file kept a name of its own (exchanged, or linked aside), it
        // must be the file as it was read: another program may have put a file of its own in
        // the target's place, or written into it, since the check. A copied backup and a
        // replace without a backup where names cannot be exchanged are not checked again.
        const FileState replaced = held->State();
        if (kept && !kept->copy &&
            (!Names(kept->name, replaced) || (options_.unchangedSince && !IsAsRead(*held)))) {
            throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
        }
        held.reset();  // Windows renames no file that is open
        // 7. The backup takes its name.
        const std::optional<fs::path> backup =
            kept ? NameBackup(kept->name, replaced) : std::nullopt;
        putBack_.reset();
        // 8. The folder's new entries go to the disk.
        return Committed(backup);
    } catch (const FileError&) {
        PutBack();
        Discard();
        throw;
    }
}

// Where no file has the target's name, the new file takes it; one that was read is gone.
SafeWriteResult SafeFileWriter::CommitNewFile() {
    if (options_.unchangedSince) {
        throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
    }
    FinishNewFile(nullptr);
    files_.RenameOver(temporary_, target_, shownAs_);
    return Committed(std::nullopt);
}

// The new file has the target's name: nothing is left to undo, and the folder's new entries go
// to the disk.
SafeWriteResult SafeFileWriter::Committed(std::optional<fs::path> backup) {
    committed_ = true;
    if (options_.forceToDisk) {
        SyncFolder(target_.parent_path());
    }
    return SafeWriteResult{.file = target_, .backup = std::move(backup)};
}

// Whether the held file is still the one that was read: its size, its time and its bytes.
bool SafeFileWriter::IsAsRead(SystemFile& held) {
    const FileSnapshot& read = *options_.unchangedSince;
    const FileState state = held.State();
    if (state.size != read.size || state.modified != read.modified) {
        return false;
    }
    ContentHasher hasher;
    ReadThroughBuffer(held, read.hashed,
                      [&hasher](std::span<const std::uint8_t> piece) { hasher.Add(piece); });
    return SnapshotOf(state, hasher) == read;
}

bool SafeFileWriter::Names(const fs::path& name, const FileState& file) const {
    const std::optional<FileState> named = StateAt(name, shownAs_);
    return named && SameFile(*named, file);
}

// The new file is locked as soon as it has the target's name, until the backup has its own: a
// writer that opens it meanwhile is refused, and so never names its backup before this one
// does, over the file this one replaced. It cannot be locked sooner, as Windows replaces with a
// file only while nothing holds it open. Nothing where another writer took the lock first, in
// the moment between: the replace stands.
std::optional<SystemFile> SafeFileWriter::LockReplacement() const {
    std::optional<SystemFile> replacement = SystemFile::OpenToReplace(target_, shownAs_);
    if (replacement && replacement->TryLock()) {
        return replacement;
    }
    return std::nullopt;
}

void SafeFileWriter::FinishNewFile(const SystemFile* original) {
    if (original != nullptr) {
        file_->TakeMetadataOf(*original);
    }
    if (options_.forceToDisk) {
        file_->ForceToDisk();
    }
    // Closed before anything else happens to it: an open file cannot be renamed everywhere.
    file_->Close();
    file_.reset();
}

// Where names cannot be exchanged, the file about to be replaced gets the backup's temporary
// name first: a second name (a hard link), which takes its owner, mode and bytes along, or a
// copy where the file system refuses links. Nothing where no backup is kept.
std::optional<SafeFileWriter::Kept> SafeFileWriter::KeepAside(SystemFile& held) {
    if (!options_.keepBackup) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path name = WithSuffix(backup_, UniqueSuffix());
        const LinkOutcome outcome = files_.MakeLink(target_, name);
        if (outcome == LinkOutcome::Refused) {
            return CopyAside(held);
        }
        if (outcome == LinkOutcome::Made) {
            aside_ = std::move(name);
            // The name was linked, not the open file: a program that has put another file in
            // the target's place since it was held would have given that file to the backup.
            if (!Names(aside_, held.State())) {
                throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
            }
            return Kept{.name = aside_};
        }
    }
    throw BackupFailure("every name is taken");
}

SafeFileWriter::Kept SafeFileWriter::CopyAside(SystemFile& held) {
    try {
        SystemFile copy = MakeTemporary(backup_, aside_);
        ReadThroughBuffer(held, SystemFile::kWhole,
                          [&](std::span<const std::uint8_t> piece) { files_.Write(copy, piece); });
        copy.TakeMetadataOf(held);
        if (options_.forceToDisk) {
            copy.ForceToDisk();
        }
        copy.Close();
    } catch (const FileError& failure) {
        throw BackupFailure(failure.Reason());
    }
    return Kept{.name = aside_, .copy = true};
}

// The replaced file takes the backup's name from its temporary one, whatever stands there
// being replaced as a name; a backup that is the replaced file already (a second name of it)
// stays. Where no backup is kept, the replaced file goes.
std::optional<fs::path> SafeFileWriter::NameBackup(const fs::path& kept,
                                                   const FileState& replaced) {
    std::error_code ignored;
    if (!options_.keepBackup) {
        fs::remove(kept, ignored);
        return std::nullopt;
    }
    const std::optional<FileState> entry = EntryStateAt(backup_, shownAs_);
    if (entry && SameFile(*entry, replaced)) {
        fs::remove(kept, ignored);
        return backup_;
    }
    try {
        files_.RenameOver(kept, backup_, shownAs_);
    } catch (const FileError& failure) {
        throw BackupFailure(failure.Reason());
    }
    return backup_;
}

FileError SafeFileWriter::BackupFailure(const std::string& reason) const {
    return FileError(shownAs_, FileAction::Write,
                     "its backup " + DisplayName(backup_) + " " + FailurePhrase(FileAction::Make) +
                         " (" + reason + ")");
}

void SafeFileWriter::Flush() {
    RefuseAfterFailure();
    try {
        WriteBuffer();
    } catch (const FileError&) {
        Discard();
        throw;
    }
}

// A writer whose file is gone after a failure writes nothing more.
void SafeFileWriter::RefuseAfterFailure() const {
    if (!file_) {
        throw FileError(shownAs_, FileAction::Write, "an earlier write failed");
    }
}

// Reads the held file through this writer's buffer, which the new file's bytes have left.
void SafeFileWriter::ReadThroughBuffer(SystemFile& held, std::uint64_t limit,
                                       const SystemFile::PieceSink& eachPiece) {
    buffer_.resize(kBufferSize);
    held.ReadThrough(buffer_, limit, eachPiece);
    buffer_.clear();
}

void SafeFileWriter::WriteBuffer() {
    if (!buffer_.empty()) {
        files_.Write(*file_, buffer_);
        buffer_.clear();
    }
}

// After the replace, a failure renames the replaced file back over the target, which is then
// as it was. Should that fail too, it stays under its temporary name, for the player to find.
void SafeFileWriter::PutBack() {
    if (putBack_) {
        try {
            files_.RenameOver(*putBack_, target_, shownAs_);
            putBack_.reset();
        } catch (const FileError&) {
        }
    }
}

// Removes what this writer made and nothing else: its new file and the backup's temporary
// name, unless that is all that is left of the replaced file.
void SafeFileWriter::Discard() {
    file_.reset();
    std::error_code ignored;
    for (const fs::path* made : {&temporary_, &aside_}) {
        if (!made->empty() && (!putBack_ || *made != *putBack_)) {
            fs::remove(*made, ignored);
        }
    }
}

SafeWriteResult WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes,
                                const SafeWriteOptions& options, FileSystem& files) {
    SafeFileWriter writer(target, options, files);
    writer.Write(bytes);
    return writer.Commit();
}

fs::path FileBehindLinks(const fs::path& path) {
    fs::path file = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(file, error);
        // A name that cannot be looked at might be a link: nothing is written in its place.
        if (error && status.type() != fs::file_type::not_found) {
            throw FileError(DisplayName(path), FileAction::Write, error.message());
        }
        if (!fs::is_symlink(status)) {
            // Spelled out, so that a backup beside it is named plainly.
            const fs::path spelledOut = hop == 0 ? file : fs::weakly_canonical(file, error);
            return spelledOut.empty() ? file : spelledOut;
        }
        const fs::path next = fs::read_symlink(file, error);
        if (error) {
            throw FileError(DisplayName(path), FileAction::Write, error.message());
        }
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    throw FileError(DisplayName(path), FileAction::Write, "its links lead round in a circle");
}

fs::path BackupPathFor(const fs::path& file) {
    return WithSuffix(FileBehindLinks(file), ".bak");
}

}  // namespace tarvik
