#include "campaign/safe_file_writer.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

#include "campaign/file_access.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kNameAttempts = 64;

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

}  // namespace

SafeFileWriter::SafeFileWriter(const fs::path& target, const SafeWriteOptions& options,
                               const FileState* attributesOf)
    : target_(target), options_(options), shownAs_(DisplayName(target)) {
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    replacing_ = fs::exists(status);
    if (fs::is_directory(status)) {
        throw WriteFailure(shownAs_, "it is a folder");
    }
    // A rename would replace a read-only file without asking; the player made it read-only
    // to keep it.
    if (replacing_ && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        throw WriteFailure(shownAs_, "it is read-only");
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
        if (options_.keepBackup && replacing_) {
            result.backup = KeepBackup();
        }
        RenameOver(temporary_, target_, replacing_, shownAs_);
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

fs::path SafeFileWriter::KeepBackup() {
    // The previous backup is replaced only by a finished copy, made as safely as the file
    // itself, so a failed copy leaves it as it was.
    const fs::path backup = BackupPathFor(target_);
    try {
        const std::vector<std::uint8_t> previous = ReadFileBytes(target_);
        const std::optional<FileState> original = StateAt(target_);
        SafeWriteOptions copyOptions;
        copyOptions.forceToDisk = options_.forceToDisk;
        copyOptions.failAfterBytes = options_.failAfterBytes - written_;
        SafeFileWriter copy(backup, copyOptions, original ? &*original : nullptr);
        copy.Write(previous);
        copy.Commit();
    } catch (const WriteFailure& failure) {
        throw WriteFailure(shownAs_, "its backup " + DisplayName(backup) + " cannot be made (" +
                                         failure.Reason() + ")");
    } catch (const FileError& failure) {
        throw WriteFailure(shownAs_, "its backup " + DisplayName(backup) + " cannot be made (" +
                                         failure.what() + ")");
    }
    return backup;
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
}

SafeWriteResult WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes,
                                const SafeWriteOptions& options) {
    SafeFileWriter writer(target, options);
    writer.Write(bytes);
    return writer.Commit();
}

fs::path BackupPathFor(const fs::path& target) {
    return WithSuffix(target, ".bak");
}

}  // namespace tarvik
