// The safe writer: a temporary file beside the target, checked and then put in its place.
#include "files/safe_file_writer.h"

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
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
constexpr int kLockAttempts = 50;
constexpr std::chrono::milliseconds kLockPause{20};
constexpr const char* kMadeMeanwhile =
    "another program made a file of that name while Tarvik wrote it; try again";
constexpr const char* kTakenMeanwhile = "another program put a file of its own in its place";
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
// it read-only to keep it (on a disk shared with Windows, maybe there); and a file that another
// user has not let this one write must not be replaced by one of its own.
std::optional<std::string> ReadOnlyAs(const fs::path& file, const FileState& state,
                                      const std::string& shownAs) {
    if (!state.ownerMayWrite) {
        return ReadOnlyText(file);
    }
    if (MarkedReadOnlyInWindows(file, shownAs)) {
        return ReadOnlyInWindowsText();
    }
    if (MayWrite(file)) {
        return std::nullopt;
    }
    return ReadOnlyForYouText();
}

FileError BackupFailure(const std::string& shownAs, const fs::path& backup,
                        const std::string& reason) {
    return FileError(shownAs, FileAction::Write,
                     "its backup " + DisplayName(backup) + " " + FailurePhrase(FileAction::Make) +
                         " (" + reason + ")");
}

// The backup is Tarvik's own name: what stands there (entry, as a look-up found it) is replaced
// as a name (a link, never what it leads to), but for a folder, and for a file the player made
// read-only to keep an original safe, which is never replaced; the file is then not written
// either.
void RefuseUnreplaceableBackup(const std::optional<FileState>& entry, const fs::path& backup,
                               const std::string& shownAs) {
    if (entry && entry->kind == FileKind::Folder) {
        throw BackupFailure(shownAs, backup, *NotAFile(FileKind::Folder));
    }
    if (const auto readOnly = entry && entry->kind == FileKind::File
                                  ? ReadOnlyAs(backup, *entry, shownAs)
                                  : std::nullopt) {
        throw FileError(shownAs, FileAction::Write,
                        "its backup " + DisplayName(backup) + " " + *readOnly);
    }
}

// NameAsBackup, with what stands at the backup's name as a look-up found it.
bool NameAsBackupOver(const std::optional<FileState>& entry, const fs::path& previous,
                      const fs::path& backup, const std::string& shownAs, FileSystem& files) {
    RefuseUnreplaceableBackup(entry, backup, shownAs);
    try {
        if (entry) {
            files.RenameOver(previous, backup, shownAs);
            return false;
        }
        // Where no entry was found, the name is taken only where none has it: a look-up that
        // failed to see a read-only backup must not let it be replaced unseen.
        const FileSystem::Placed placed = files.PlaceWithoutReplacing(previous, backup, shownAs);
        if (placed == FileSystem::Placed::NameTaken) {
            throw FileError(shownAs, FileAction::Write, kMadeMeanwhile);
        }
        return placed == FileSystem::Placed::Linked;
    } catch (const FileError& failure) {
        throw BackupFailure(shownAs, backup, failure.Reason());
    }
}

}  // namespace

bool NameAsBackup(const fs::path& previous, const fs::path& backup, const std::string& shownAs,
                  FileSystem& files) {
    return NameAsBackupOver(files.EntryStateAt(backup, shownAs), previous, backup, shownAs, files);
}

SafeFileWriter::SafeFileWriter(const fs::path& target, const SafeWriteOptions& options,
                               FileSystem& files)
    : target_(FileBehindLinks(target)),
      backup_(BackupPathFor(target_)),
      options_(options),
      files_(files),
      shownAs_(DisplayName(target)) {
    // What needs no bytes is checked first, so that a write bound to be refused makes nothing;
    // the commit checks again, on the file it holds.
    if (const std::optional<FileState> existing = files_.StateAt(target_, shownAs_)) {
        if (const auto refusal = NotAFile(existing->kind)) {
            throw FileError(shownAs_, FileAction::Write, *refusal);
        }
        if (const auto readOnly = ReadOnlyAs(target_, *existing, shownAs_)) {
            throw FileError(shownAs_, FileAction::Write, "it " + *readOnly);
        }
        if (options_.keepBackup) {
            RefuseUnreplaceableBackup(files_.EntryStateAt(backup_, shownAs_), backup_, shownAs_);
        }
    }
    // Marked before the new file is made, and to the end, under whichever name the commit gives
    // it, so that a Tarvik that meets the files of this write takes them for a write under way,
    // not for one that was stopped (interrupted_write.h). A target that cannot be opened refuses
    // the write here, as the commit would. Past the file system of a test's faults, which are
    // those of the write's own steps.
    marked_ = SystemFile::MarkWriteUnderWay(target_, shownAs_);
    file_ = MakeTemporary();
    try {
        newFile_ = file_->State();
    } catch (const FileError&) {
        file_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);  // the failure that led here is the one to tell
        throw;
    }
    ownNames_.push_back(temporary_);
    buffer_.reserve(kBufferSize);
}

SafeFileWriter::~SafeFileWriter() {
    if (!committed_) {
        Discard();
    }
}

// A new file of its own beside the target: two writers never share one, and one left behind by
// a run that was killed never stands in the way of the next.
SystemFile SafeFileWriter::MakeTemporary() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = WithSuffix(target_, UniqueSuffix());
        if (std::optional<SystemFile> file = files_.CreateNew(temporary_, shownAs_)) {
            return std::move(*file);
        }
    }
    temporary_.clear();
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

// The same steps on every file system, none left out; a step with nothing to do (no file had
// the target's name, the exchange has put the new file in place already) passes. A failure
// before the new file has the target's name leaves everything as it was; one after puts the
// previous file back.
SafeWriteResult SafeFileWriter::Commit() {
    RefuseAfterFailure();
    try {
        WriteBuffer();
        // 1. Hold and lock the file with the target's name, if there is one: no other Tarvik
        // checks or replaces it until this one is done.
        std::optional<SystemFile> held = HoldAndLock();
        SystemFile* const original = held ? &*held : nullptr;
        // 2. It may be replaced: still the file that was read, not read-only, nor its backup.
        RefuseToReplace(original);
        // 3. The new file made whole: what the system keeps of the old one, and on the disk.
        FinishNewFile(original);
        // 4. The file held taken aside under a name of its own; an exchange of names puts the
        // new file in its place in the same step.
        TakeAside(original);
        // 5. What was taken aside must be the file held, as it was read: another program may
        // have put a file of its own in its place, or written into it, since the check.
        CheckTakenAside(original);
        // 6. The new file takes the target's name, replacing nothing that came there meanwhile.
        PutInPlace(original);
        // 7. The new file locked under the target's name until the end.
        const std::optional<SystemFile> lock = LockNewFile();
        held.reset();  // Windows renames no file that is open
        // 8. The backup takes its name, or the replaced file goes.
        std::optional<fs::path> backup = NameBackup();
        // 9. The folder's new entries go to the disk, and then the lock is let go.
        return Committed(std::move(backup));
    } catch (const FileError& failure) {
        PutBackAfter(failure);
        throw;
    }
}

// Opens the file with the target's name to replace it and takes its lock; nothing when there is
// no file of that name. A writer that renamed its file over this one between the open and the
// lock has left this one holding the old file; the check is made again on the new one.
std::optional<SystemFile> SafeFileWriter::HoldAndLock() {
    for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
        std::optional<SystemFile> held = files_.OpenToReplace(target_, shownAs_);
        if (!held) {
            return std::nullopt;
        }
        if (!held->TryLock()) {
            throw HeldByAnotherProgram(shownAs_, FileAction::Write, kLocked);
        }
        const std::optional<FileState> named = files_.StateAt(target_, shownAs_);
        if (named && SameFile(*named, held->State())) {
            return held;
        }
    }
    if (!files_.StateAt(target_, shownAs_)) {
        return std::nullopt;
    }
    throw HeldByAnotherProgram(shownAs_, FileAction::Write, kLocked);
}

// The checks are made on the file held, whatever a look-up by its name said before.
void SafeFileWriter::RefuseToReplace(SystemFile* held) {
    if (held == nullptr) {
        // The file that was read is gone.
        if (options_.unchangedSince) {
            throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
        }
        return;
    }
    if (const auto readOnly = ReadOnlyAs(target_, held->State(), shownAs_)) {
        throw FileError(shownAs_, FileAction::Write, "it " + *readOnly);
    }
    if (options_.unchangedSince && !IsAsRead(*held, *options_.unchangedSince, /*aside=*/false)) {
        throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
    }
    if (options_.keepBackup) {
        RefuseUnreplaceableBackup(files_.EntryStateAt(backup_, shownAs_), backup_, shownAs_);
    }
    if (options_.backupUnchangedSince) {
        // The lock is this one's, but a writer that put its new file in place just before may
        // still be waiting to name its backup: the backup read would then be the one before.
        if (AnotherWriteUnderWay()) {
            throw FileError(shownAs_, FileAction::Write, kLocked);
        }
        if (!BackupIsAsRead()) {
            throw ChangedSinceRead(
                shownAs_, FileAction::Write,
                "its backup " + DisplayName(backup_) + " has changed since it was read; try again");
        }
    }
}

void SafeFileWriter::FinishNewFile(const SystemFile* held) {
    if (held != nullptr) {
        file_->TakeMetadataOf(*held);
    }
    if (options_.forceToDisk) {
        file_->ForceToDisk();
    }
    // Closed before anything else happens to it: an open file cannot be renamed everywhere.
    file_->Close();
    file_.reset();
}

void SafeFileWriter::TakeAside(const SystemFile* held) {
    if (held == nullptr) {
        return;
    }
    // Which file it is, asked while it has the name it was opened by: wine tells no volume of a
    // file renamed since.
    replaced_ = held->State();
    if (std::optional<fs::path> kept =
            files_.ReplaceKeepingReplaced(temporary_, target_, shownAs_)) {
        aside_ = std::move(*kept);
        placed_ = true;
        return;
    }
    // The name a replace that keeps the replaced file gives it, so that a write stopped half way
    // leaves the same names on every file system (interrupted_write.h).
    const fs::path aside = WithSuffix(temporary_, kReplacedSuffix);
    files_.RenameOver(target_, aside, shownAs_);
    aside_ = aside;
}

void SafeFileWriter::CheckTakenAside(SystemFile* held) {
    if (held == nullptr) {
        return;
    }
    if (!Names(aside_, replaced_) ||
        (options_.unchangedSince && !IsAsRead(*held, *options_.unchangedSince, /*aside=*/true))) {
        throw ChangedSinceRead(shownAs_, FileAction::Write, kChanged);
    }
}

void SafeFileWriter::PutInPlace(const SystemFile* held) {
    if (placed_) {
        return;
    }
    const FileSystem::Placed placed = files_.PlaceWithoutReplacing(temporary_, target_, shownAs_);
    if (placed == FileSystem::Placed::NameTaken) {
        throw ChangedSinceRead(shownAs_, FileAction::Write, held ? kChanged : kMadeMeanwhile);
    }
    placed_ = true;
    if (placed == FileSystem::Placed::Linked) {
        RemoveLeftOver(temporary_);
    }
}

// The new file is locked as soon as it has the target's name, until the backup has its own and
// the folder is flushed: a writer that opens it meanwhile is refused, and so never names its
// backup over the file this one replaced. It cannot be locked sooner, as Windows replaces with a
// file only while nothing holds it open. Another Tarvik that came in the moment between has
// the lock, and this one waits for it to finish: the new file is then its backup, and this
// one's previous file goes (NameBackup). Nothing where another program keeps a lock on it: the
// replace stands.
std::optional<SystemFile> SafeFileWriter::LockNewFile() {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        std::optional<SystemFile> named = files_.OpenToReplace(target_, shownAs_);
        if (!named || !SameFile(named->State(), newFile_)) {
            return std::nullopt;
        }
        if (named->TryLock()) {
            return named;
        }
        std::this_thread::sleep_for(kLockPause);
    }
    return std::nullopt;
}

// The replaced file takes the backup's name from its temporary one, whatever stands there
// being replaced as a name, but for what may not be replaced; where no backup is kept (or it
// took the backup's name as a second one), the replaced file's temporary name goes.
std::optional<fs::path> SafeFileWriter::NameBackup() {
    if (aside_.empty()) {
        return std::nullopt;
    }
    std::optional<fs::path> backup;
    if (options_.keepBackup) {
        backup = NameTakenAsBackup();
    }
    if (!aside_.empty()) {
        RemoveLeftOver(aside_);
        aside_.clear();
    }
    return backup;
}

std::optional<fs::path> SafeFileWriter::NameTakenAsBackup() {
    const std::optional<FileState> entry = files_.EntryStateAt(backup_, shownAs_);
    // Another Tarvik came between the replace and the lock, and kept this one's new file.
    if (entry && SameFile(*entry, newFile_)) {
        return std::nullopt;
    }
    // A backup that is the replaced file already (a second name of it) stays.
    if (entry && SameFile(*entry, replaced_)) {
        return backup_;
    }
    // Where a link gave the backup its name, the aside one goes with the rest (NameBackup).
    if (!NameAsBackupOver(entry, aside_, backup_, shownAs_, files_)) {
        aside_.clear();
    }
    return backup_;
}

SafeWriteResult SafeFileWriter::Committed(std::optional<fs::path> backup) {
    committed_ = true;
    if (options_.forceToDisk) {
        SyncFolder(target_.parent_path());
    }
    return SafeWriteResult{
        .file = target_, .backup = std::move(backup), .warnings = std::move(warnings_)};
}

// A failure puts back what the steps before it changed. Where that fails too, what is where is
// said: the new file in the target's place (WrittenThenFailed), or not (LeftHalfWay), the
// previous file under another name either way.
void SafeFileWriter::PutBackAfter(const FileError& failure) {
    try {
        PutBack();
    } catch (const FileError& undo) {
        const std::string kept = DisplayName(aside_.filename());
        const std::string reason = failure.Reason().empty() ? failure.what() : failure.Reason();
        Discard();
        if (placed_) {
            throw WrittenThenFailed(shownAs_, kept, DisplayName(backup_.filename()), reason);
        }
        // An empty file there is the one the rename over it was to replace.
        std::error_code error;
        const bool targetTaken = fs::file_size(target_, error) > 0 && !error;
        throw LeftHalfWay(shownAs_, reason + "; " + undo.Reason(), kept,
                          DisplayName((targetTaken ? backup_ : target_).filename()));
    }
    Discard();
}

// The new file leaves the target's name (by an exchange back where the file system has one,
// which puts the previous file back in the same step), and the previous one takes it again,
// replacing nothing.
void SafeFileWriter::PutBack() {
    if (aside_.empty()) {
        return;
    }
    if (placed_) {
        if (!Names(target_, newFile_)) {
            throw FileError(shownAs_, FileAction::Write, kTakenMeanwhile);
        }
        if (std::optional<fs::path> left =
                files_.ReplaceKeepingReplaced(aside_, target_, shownAs_)) {
            ownNames_.push_back(std::move(*left));
            placed_ = false;
            aside_.clear();
            return;
        }
        const fs::path away = WithSuffix(target_, UniqueSuffix());
        files_.RenameOver(target_, away, shownAs_);
        ownNames_.push_back(away);
        // A rename between two names of one file leaves both.
        if (Names(target_, newFile_)) {
            throw FileError(shownAs_, FileAction::Write, kTakenMeanwhile);
        }
        placed_ = false;
    }
    const FileSystem::Placed placed = files_.PlaceWithoutReplacing(aside_, target_, shownAs_);
    if (placed == FileSystem::Placed::NameTaken) {
        throw FileError(shownAs_, FileAction::Write, kTakenMeanwhile);
    }
    if (placed == FileSystem::Placed::Linked) {
        try {
            files_.RemoveName(aside_, shownAs_);
        } catch (const FileError&) {  // a second name of the file put back, harmless
        }
    }
    aside_.clear();
}

// Whether the file is still the one that was read: its size, its time and its bytes. Once it
// is aside, the bytes of a file read whole tell it alone: FAT through fusefat gives a file a new
// time when it is renamed, and a write of the same bytes since the check loses nothing.
bool SafeFileWriter::IsAsRead(SystemFile& file, const FileSnapshot& read, bool aside) {
    const FileState state = file.State();
    const bool timeCounts = !aside || read.hashed != read.size;
    if (state.size != read.size || (timeCounts && state.modified != read.modified)) {
        return false;
    }
    ContentHasher hasher;
    ReadThroughBuffer(file, read.hashed,
                      [&hasher](std::span<const std::uint8_t> piece) { hasher.Add(piece); });
    return hasher.Count() == read.hashed && hasher.Value() == read.hash;
}

bool SafeFileWriter::BackupIsAsRead() {
    std::optional<SystemFile> backup = files_.OpenToReplace(backup_, DisplayName(backup_));
    return backup && IsAsRead(*backup, *options_.backupUnchangedSince, /*aside=*/false);
}

// A writer holds a lock from the start of its commit to its end: on the file it replaces, taken
// aside under a name of Tarvik's own beside the target, until its new file at the target's name
// is locked. Such a name whose file is locked is a write under way. A new file that another
// writer has yet to commit is no such write (Windows lets nobody open it meanwhile), and an
// unlocked one is what a write that was stopped left behind.
bool SafeFileWriter::AnotherWriteUnderWay() {
    const std::string ownPrefix = target_.filename().string() + ".tarvik-";
    std::error_code error;
    for (fs::directory_iterator entry(target_.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path name = entry->path();
        if (!name.filename().string().starts_with(ownPrefix) || name == temporary_) {
            continue;
        }
        try {
            std::optional<SystemFile> aside = files_.OpenToReplace(name, DisplayName(name));
            if (aside && !aside->TryLock()) {
                return true;
            }
        } catch (const FileError&) {  // one being written, or gone meanwhile
        }
    }
    return false;
}

// Whether the entry itself (not what a link there leads to) is the file.
bool SafeFileWriter::Names(const fs::path& name, const FileState& file) {
    const std::optional<FileState> named = files_.EntryStateAt(name, shownAs_);
    return named && SameFile(*named, file);
}

// A name of Tarvik's own that a committed write no longer needs; one that cannot be removed is
// told.
void SafeFileWriter::RemoveLeftOver(const fs::path& name) {
    try {
        files_.RemoveName(name, shownAs_);
    } catch (const FileError& failure) {
        warnings_.push_back(LeftOverText(shownAs_, DisplayName(name), failure.Reason()));
    }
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

// Removes the new file, under every name of its own that it had (not the target's), where no
// other program has put a file of its own there meanwhile, and nothing else.
void SafeFileWriter::Discard() {
    file_.reset();
    for (const fs::path& name : ownNames_) {
        try {
            const std::optional<FileState> named = EntryStateAt(name, shownAs_);
            if (named && SameFile(*named, newFile_) && (!placed_ || name != target_)) {
                RemoveName(name, shownAs_);
            }
        } catch (const FileError&) {  // the failure that led here is the one to tell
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
