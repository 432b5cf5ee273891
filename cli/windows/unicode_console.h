// Every character shown in a Windows console window, written as UTF-16 through WriteConsoleW.
#pragma once

namespace tarvik::cli {

// Makes std::cout and std::cerr show every character in a console window: there they write
// UTF-16 through WriteConsoleW, as the console's own code page cannot hold every name a
// path may have. Redirected to a file or a pipe they keep writing UTF-8 bytes.
void WriteUnicodeToConsoles();

}  // namespace tarvik::cli
