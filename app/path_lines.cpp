// A path cut into lines no wider than a tooltip, so that it shows whole.
#include "app/path_lines.h"

namespace tarvik {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The length of the UTF-8 character that starts at text[at].
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// The folders and the file name of a path, each with the separator that follows it.
std::vector<std::string_view> Pieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (IsSeparator(path[at])) {
            pieces.push_back(path.substr(start, at + 1 - start));
            start = at + 1;
        }
    }
    if (start < path.size()) {
        pieces.push_back(path.substr(start));
    }
    return pieces;
}

}  // namespace

std::vector<std::string> PathLines(std::string_view path, int maxWidth, const TextWidth& widthOf) {
    std::vector<std::string> lines;
    std::string line;
    const auto add = [&](std::string_view text) {
        if (!line.empty() && widthOf(line + std::string(text)) > maxWidth) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += text;
    };
    for (const std::string_view piece : Pieces(path)) {
        if (widthOf(piece) <= maxWidth) {
            add(piece);
            continue;
        }
        // On a line of its own, so the cut is the only one inside a name.
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        }
        for (std::size_t at = 0; at < piece.size();) {
            const std::size_t length = CharacterLength(piece, at);
            add(piece.substr(at, length));
            at += length;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tarvik
