/*
 * Turns the program's arguments into UTF-8 strings, on Windows by splitting the wide command line
 * anew and narrowing each part, elsewhere by copying argv.
 */
#include "cli/utf8_arguments.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "files/windows/wide_text.h"
#endif

namespace tarvik::cli {

#ifdef _WIN32
std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
    }
    // CommandLineToArgvW hands over one block, which its caller has to free with LocalFree.
    LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
#endif

}  // namespace tarvik::cli
