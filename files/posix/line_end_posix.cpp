// The line end of a text for the player on POSIX systems: LF.
#include "files/line_end.h"

namespace tarvik {

const char kPlatformLineEnd[] = "\n";

}  // namespace tarvik
