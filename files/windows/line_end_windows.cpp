#include "files/line_end.h"

namespace tarvik {

const char kPlatformLineEnd[] = "\r\n";

}  // namespace tarvik
