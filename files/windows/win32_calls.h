// The Win32 calls by which the file layer opens, replaces and names files.
#pragma once

#include <windows.h>

#include <functional>

// For Windows code alone: files/windows/ and its tests.
namespace tarvik {

// The calls as one table, the system's own unless a test has put one of its own in a call's
// place, to make it fail as Windows does: another program holding a file, a replace left half
// done, a disk that keeps no links.
struct Win32Calls {
    std::function<decltype(::CreateFileW)> createFile = ::CreateFileW;
    std::function<decltype(::ReplaceFileW)> replaceFile = ::ReplaceFileW;
    std::function<decltype(::MoveFileExW)> moveFile = ::MoveFileExW;
    std::function<decltype(::CreateHardLinkW)> createHardLink = ::CreateHardLinkW;
};

// The table the file layer calls through.
Win32Calls& TheWin32Calls();

}  // namespace tarvik
