/*
 * Writes bytes to a file and pushes them, and on POSIX the folder entry, to the disk. Write
 * problems come back as text, with the empty text meaning success; nothing is thrown for a failed
 * call or removed after one.
 */
#include "campaign/disk_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

std::FILE* OpenForWriting(const std::filesystem::path& file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"wb");
#else
    return std::fopen(file.c_str(), "wb");
#endif
}

bool ForceToDisk(std::FILE* stream) {
#ifdef _WIN32
    return _commit(_fileno(stream)) == 0;
#else
    // A file system that keeps nothing to force (EINVAL) has nothing to lose either.
    return fsync(fileno(stream)) == 0 || errno == EINVAL;
#endif
}

}  // namespace

std::string LastSystemError() {
    return std::generic_category().message(errno);
}

std::string WriteToDisk(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        std::size_t limit, bool forceToDisk) {
    std::FILE* stream = OpenForWriting(file);
    if (stream == nullptr) {
        return "no new file can be made in its folder (" + LastSystemError() + ")";
    }
    // A limit below the size cuts the write short on purpose and leaves the partial file in place.
    const std::size_t allowed = std::min(bytes.size(), limit);
    // The order matters: fflush hands the stream's buffer to the system, and only then can
    // ForceToDisk reach those bytes.
    const bool written = std::fwrite(bytes.data(), 1, allowed, stream) == allowed &&
                         std::fflush(stream) == 0 && (!forceToDisk || ForceToDisk(stream));
    // Taken before fclose, which may overwrite errno.
    std::string problem = written ? "" : LastSystemError();
    // Closing can fail too, but the first problem is the one kept.
    if (std::fclose(stream) != 0 && problem.empty()) {
        problem = LastSystemError();
    }
    if (problem.empty() && allowed < bytes.size()) {
        problem = "the write was interrupted";
    }
    return problem;
}

#ifdef _WIN32
// On Windows the rename is left to the file system's journal: a folder cannot be opened here.
void SyncFolder(const std::filesystem::path&) {}
#else
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent folder, which means the current one.
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}
#endif

}  // namespace tarvik
