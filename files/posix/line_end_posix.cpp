#include "files/line_end.h"

namespace tarvik {

const char kPlatformLineEnd[] = "\n";

}  // namespace tarvik
