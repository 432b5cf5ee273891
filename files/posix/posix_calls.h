// The POSIX calls by which the file layer gives a new file what the system keeps of the old one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

// For POSIX code alone: files/posix/ and its tests.
namespace tarvik {

// The calls as one table, the system's own unless a test has put one of its own in a call's
// place, to make it answer as a disk would that keeps no owners, no modes or no attributes
// (FAT through fusefat, exFAT mounted by another user), or as ntfs-3g does with the attributes
// Windows keeps.
struct PosixCalls {
    std::function<int(int, struct stat*)> fstat = ::fstat;
    std::function<int(int, uid_t, gid_t)> fchown = ::fchown;
    std::function<int(int, mode_t)> fchmod = ::fchmod;
    std::function<ssize_t(int, char*, std::size_t)> flistxattr = ::flistxattr;
    std::function<ssize_t(int, const char*, void*, std::size_t)> fgetxattr = ::fgetxattr;
    std::function<int(int, const char*, const void*, std::size_t, int)> fsetxattr = ::fsetxattr;
    std::function<ssize_t(const char*, const char*, void*, std::size_t)> getxattr = ::getxattr;
};

// The table the file layer calls through.
PosixCalls& ThePosixCalls();

// Whether a call's error says that the file system keeps no such thing at all: no owners and no
// modes on FAT through fusefat (ENOSYS), no extended attributes, or not this one, on many disks
// (ENOTSUP, which is EOPNOTSUPP here).
bool KeptByNone(int code);

}  // namespace tarvik
