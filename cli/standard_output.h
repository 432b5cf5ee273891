#pragma once

namespace tarvik::cli {

// Waits until the reader of the process's standard output has taken every byte written to
// it, and tells whether it did: false when the reader went away first (head -2 after two
// lines). Standard output that is no pipe, or a pipe the system cannot look into, counts as
// taken once the writes succeeded.
bool StandardOutputTaken();

// Makes a write to a pipe whose reader has gone fail, as any failed write does, instead of
// ending the process.
void KeepRunningOnBrokenPipes();

#ifdef _WIN32
// Makes std::cout and std::cerr show every character in a console window: there they write
// UTF-16 through WriteConsoleW, as the console's own code page cannot hold every name a
// path may have. Redirected to a file or a pipe they keep writing UTF-8 bytes.
void WriteUnicodeToConsoles();
#endif

}  // namespace tarvik::cli
