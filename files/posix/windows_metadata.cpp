// Windows' attributes and named streams on NTFS through ntfs-3g: read and given as it shows them.
#include "files/posix/windows_metadata.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "files/posix/posix_calls.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// The attributes, four bytes, the most significant first.
constexpr const char* kAttributes = "system.ntfs_attrib_be";
constexpr std::uint32_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kArchive = 0x20,
                        kNotIndexed = 0x2000;
// What a new file takes of the old one's, as a replace in Windows keeps them (a read-only file is
// refused before a write).
constexpr std::uint32_t kKept = kHidden | kSystem | kArchive | kNotIndexed;
using AttributeBytes = std::array<unsigned char, 4>;

// The names of the named streams, one after the other, each but the last ended by a zero byte.
constexpr const char* kStreamList = "ntfs.streams.list";

std::uint32_t FromBytes(const AttributeBytes& bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

AttributeBytes ToBytes(std::uint32_t value) {
    return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

// Whether an attribute is not there, or cannot be on this disk.
bool NoneThere(int code) {
    return code == ENODATA || KeptByNone(code);
}

// The attributes of an open file as read: nothing where the disk keeps none; failed, with errno
// set, where they cannot be read.
struct AttributesRead {
    bool failed = false;
    std::optional<std::uint32_t> attributes;
};

// The attributes as a read of size bytes into bytes gave them.
AttributesRead Decoded(ssize_t size, const AttributeBytes& bytes) {
    if (size == static_cast<ssize_t>(bytes.size())) {
        return {.attributes = FromBytes(bytes)};
    }
    if (size < 0 && NoneThere(errno)) {
        return {};
    }
    if (size >= 0) {
        errno = EINVAL;  // no attributes of four bytes
    }
    return {.failed = true, .attributes = std::nullopt};
}

AttributesRead AttributesOf(int descriptor) {
    AttributeBytes bytes{};
    return Decoded(ThePosixCalls().fgetxattr(descriptor, kAttributes, bytes.data(), bytes.size()),
                   bytes);
}

AttributesRead AttributesAt(const fs::path& path) {
    AttributeBytes bytes{};
    return Decoded(ThePosixCalls().getxattr(path.c_str(), kAttributes, bytes.data(), bytes.size()),
                   bytes);
}

// The name an open file has now, as the system tells it.
std::optional<std::string> NameOf(int descriptor) {
    std::vector<char> name(4096);
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t size = readlink(link.c_str(), name.data(), name.size());
    if (size < 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(size) == name.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(name.data(), static_cast<std::size_t>(size));
}

int OpenRetrying(const std::string& path, int flags) {
    int descriptor = -1;
    do {
        descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The bytes of the open file source into target.
bool CopyBytes(int source, int target) {
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t got = read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!WriteAll(target, buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

// The named stream of the file named from into a new or emptied stream of the file named to.
bool CopyStream(const std::string& from, const std::string& to, const std::string& stream) {
    const int source = OpenRetrying(from + ":" + stream, O_RDONLY);
    if (source < 0) {
        return false;
    }
    const int target = OpenRetrying(to + ":" + stream, O_WRONLY | O_CREAT | O_TRUNC);
    bool copied = target >= 0 && CopyBytes(source, target);
    const int code = errno;
    close(source);
    if (target >= 0 && close(target) != 0 && copied) {
        return false;
    }
    errno = code;
    return copied;
}

}  // namespace

std::optional<bool> HasReadOnlyAttribute(const fs::path& path) {
    const AttributesRead read = AttributesAt(path);
    if (read.failed) {
        return std::nullopt;
    }
    return read.attributes && (*read.attributes & kReadOnly) != 0;
}

bool TakeWindowsAttributes(int from, int to) {
    const AttributesRead old = AttributesOf(from);
    const AttributesRead made = AttributesOf(to);
    if (old.failed || made.failed) {
        return false;
    }
    if (!old.attributes || !made.attributes) {
        return true;
    }
    const std::uint32_t kept = (*made.attributes & ~kKept) | (*old.attributes & kKept);
    const AttributeBytes bytes = ToBytes(kept);
    return kept == *made.attributes ||
           ThePosixCalls().fsetxattr(to, kAttributes, bytes.data(), bytes.size(), 0) == 0;
}

bool TakeNamedStreams(int from, int to) {
    PosixCalls& calls = ThePosixCalls();
    const ssize_t size = calls.fgetxattr(from, kStreamList, nullptr, 0);
    if (size <= 0) {
        return size == 0 || NoneThere(errno);
    }
    std::vector<char> names(static_cast<std::size_t>(size) + 1);
    const ssize_t got = calls.fgetxattr(from, kStreamList, names.data(), names.size() - 1);
    if (got < 0) {
        return false;
    }
    names.resize(static_cast<std::size_t>(got) + 1);  // the last name ended by a zero byte too
    const std::optional<std::string> fromName = NameOf(from);
    const std::optional<std::string> toName = NameOf(to);
    if (!fromName || !toName) {
        return false;
    }
    for (std::size_t at = 0; at + 1 < names.size();
         at += std::char_traits<char>::length(&names[at]) + 1) {
        if (!CopyStream(*fromName, *toName, &names[at])) {
            return false;
        }
    }
    return true;
}

}  // namespace tarvik
