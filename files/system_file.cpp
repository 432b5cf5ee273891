// What SystemFile does alike on every system; posix/ and windows/ hold the calls of each.
#include "files/system_file.h"

#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// Reads go through ReadAt, which takes an explicit offset, so ReadAll and ReadThrough each count
// from zero themselves and stop at the limit or at the first read that returns nothing. The handle
// has one owner at a time: moves hand it over, and the destructor closes what is left. Failures go
// through Fail, which picks the error type by what the file was opened for.
constexpr std::intptr_t kNoHandle = -1;
constexpr std::size_t kReadStep = 65536;

}  // namespace

// Size and modification time are left out, so a file whose bytes changed still counts as the same.
// Two default-made states also compare equal, both being device 0 and node 0.
bool SameFile(const FileState& first, const FileState& second) {
    return first.device == second.device && first.node == second.node;
}

std::optional<std::string> NotAFile(FileKind kind) {
    switch (kind) {
        case FileKind::File:
            return std::nullopt;
        case FileKind::Folder:
            return "it is a folder";
        case FileKind::Device:
            return "it is a device, not a file";
        case FileKind::Pipe:
            return "it is a pipe, not a file";
        case FileKind::Link:
        case FileKind::Other:
            break;
    }
    return "it is not a file";
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      shownAs_(std::move(other.shownAs_)),
      purpose_(other.purpose_) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    // The swap closes nothing: the file this object had open stays open in other until other is
    // closed or destroyed.
    if (this != &other) {
        std::swap(handle_, other.handle_);
        std::swap(shownAs_, other.shownAs_);
        std::swap(purpose_, other.purpose_);
    }
    return *this;
}

SystemFile::~SystemFile() {
    // A destructor must not throw, so a caller that needs to know of a late write failure calls
    // Close itself first.
    try {
        Close();
    } catch (const FileError&) {  // nothing was asked of the file that a late failure could undo
    }
}

void SystemFile::Fail(const std::string& reason) const {
    if (purpose_ == FileAction::Read) {
        throw ReadFailure(shownAs_, purpose_, reason);
    }
    throw FileError(shownAs_, purpose_, reason);
}

void SystemFile::RefuseAnythingButAFile() const {
    if (const auto refusal = NotAFile(ShapeNow().kind)) {
        Fail(*refusal);
    }
}

std::vector<std::uint8_t> SystemFile::ReadAll(std::uint64_t limit, const PieceSink& eachPiece) {
    // One byte beyond the size, so that the read that finds the end needs no larger buffer.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(ShapeNow().size + 1, limit)));
    std::size_t filled = 0;
    while (filled < limit) {
        // Reached only when the file outgrew the size first asked for. A 100-byte file gets 101
        // bytes of room, and the read at offset 100 returns 0 and ends the loop.
        if (filled == bytes.size()) {
            bytes.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(filled + kReadStep, limit)));
        }
        const std::span<std::uint8_t> piece =
            std::span(bytes).subspan(filled, std::min(kReadStep, bytes.size() - filled));
        const std::size_t got = ReadAt(filled, piece);
        if (got == 0) {
            break;
        }
        // The piece points into bytes, which a later resize may move, so the sink must not keep
        // it.
        if (eachPiece) {
            eachPiece(piece.first(got));
        }
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void SystemFile::ReadThrough(std::span<std::uint8_t> buffer, std::uint64_t limit,
                             const PieceSink& eachPiece) {
    std::uint64_t offset = 0;
    while (offset < limit) {
        // With a limit of 100000 and a buffer of 65536, the second read asks for at most 34464
        // bytes.
        const std::size_t got =
            ReadAt(offset, buffer.first(static_cast<std::size_t>(
                               std::min<std::uint64_t>(buffer.size(), limit - offset))));
        if (got == 0) {
            break;
        }
        // The next read overwrites the buffer, so the sink must finish with the piece before it
        // returns.
        eachPiece(buffer.first(got));
        offset += got;
    }
}

}  // namespace tarvik
