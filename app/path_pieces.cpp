// A path taken apart into its folders and file name, for the rules that fit it into a width.
#include "app/path_pieces.h"

namespace tarvik {

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

std::vector<std::string_view> PathPieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (IsPathSeparator(path[at])) {
            pieces.push_back(path.substr(start, at + 1 - start));
            start = at + 1;
        }
    }
    if (start < path.size()) {
        pieces.push_back(path.substr(start));
    }
    return pieces;
}

}  // namespace tarvik
