/*
 * Gives the program its arguments as UTF-8 and turns such texts into paths.
 */
#include "cli/utf8_arguments.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace tarvik::cli {

#ifdef _WIN32
namespace {

std::string ToUtf8(const wchar_t* wide) {
    // The length -1 makes the count include the terminating null: "abc" gives 4, the string gets 3
    // characters, and the second call puts its null on the string's own terminator. A failed count
    // of 0 gives an empty text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    }
    return text;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(ToUtf8(wide[i]));
    }
    // The array and its texts are one block, which the caller must free.
    LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
#endif

std::filesystem::path PathFromUtf8(const std::string& text) {
    // char8_t marks the text as UTF-8; plain char would be read in the system's narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace tarvik::cli
