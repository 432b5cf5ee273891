// The line end of a text the player reads in an editor or a terminal, one for each system.
#pragma once

namespace tarvik {

// The line end of a text the player opens in an editor or a terminal: Notepad's own CR LF on
// Windows (windows/), LF elsewhere (posix/).
extern const char kPlatformLineEnd[];

}  // namespace tarvik
