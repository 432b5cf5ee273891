// A path from a UTF-8 text, the same on every system.
#include "files/utf_text.h"

#include <string>

namespace tarvik {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tarvik
