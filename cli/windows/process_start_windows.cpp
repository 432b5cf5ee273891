// tarvik-cli's start on Windows: CR LF on both streams, console text, the wide arguments.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdio>
#include <iostream>

#include "cli/process_start.h"
#include "cli/windows/line_end_buffer.h"
#include "cli/windows/unicode_console.h"
#include "files/windows/wide_text.h"

namespace tarvik::cli {
namespace {

// Whether the console window is the program's own, made for it as Explorer starts it, which
// closes as it ends: the program is then the only one attached to it. A command prompt is
// attached to its own window too.
bool OwnConsoleWindow() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void WaitForAKey() {
    _getch();
}

}  // namespace

Console PrepareStandardStreams() {
    // Every line ends with CR LF, as in the files Tarvik writes here: a report's CR LF passes
    // as it is, where a stream in text mode would make CR CR LF of it.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    WriteUnicodeToConsoles();
    EndLinesWithCrLf(std::cout);
    EndLinesWithCrLf(std::cerr);
    // Windows reports a write to a pipe without a reader as a failed write, and keeps no count
    // of the bytes a reader has not yet taken: the console has nothing to wait for.
    return Console{std::cout, std::cerr, nullptr, OwnConsoleWindow() ? &WaitForAKey : nullptr, {}};
}

std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace tarvik::cli
