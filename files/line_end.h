#pragma once

namespace tarvik {

// The line end of a text the player opens in an editor or a terminal: Notepad's own CR LF on
// Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr const char* kPlatformLineEnd = "\r\n";
#else
inline constexpr const char* kPlatformLineEnd = "\n";
#endif

}  // namespace tarvik
