// The words for a file marked Read-only in Windows, alike wherever the file is met.
#include "files/read_only_text.h"

namespace tarvik {

std::string ReadOnlyInWindowsText() {
    return "is read-only; clear Read-only in its Properties to let Tarvik replace it";
}

}  // namespace tarvik
