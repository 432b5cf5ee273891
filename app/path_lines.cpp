// A path cut into lines no wider than a tooltip, so that it shows whole.
#include "app/path_lines.h"

#include "app/path_pieces.h"

namespace tarvik {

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
    for (const std::string_view piece : PathPieces(path)) {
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
