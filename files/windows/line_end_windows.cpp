// The line end of a text for the player on Windows: Notepad's own CR LF.
#include "files/line_end.h"

namespace tarvik {

const char kPlatformLineEnd[] = "\r\n";

}  // namespace tarvik
