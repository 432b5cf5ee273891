// A path shortened to fit a width, keeping what tells the player which campaign it is.
#include "app/shortened_path.h"

#include <optional>
#include <vector>

#include "app/path_pieces.h"

namespace tarvik {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool HoldsAName(std::string_view piece) {
    return !piece.empty() && !IsPathSeparator(piece.front());
}

// Which of the pieces is the installation's folder: the one path starts with, up to a
// separator.
std::optional<std::size_t> InstallationPiece(const std::vector<std::string_view>& pieces,
                                             std::string_view path, std::string_view installation) {
    while (!installation.empty() && IsPathSeparator(installation.back())) {
        installation.remove_suffix(1);
    }
    if (installation.empty() || !path.starts_with(installation) ||
        path.size() <= installation.size() || !IsPathSeparator(path[installation.size()])) {
        return std::nullopt;
    }
    std::size_t end = 0;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        end += pieces[index].size();
        if (end == installation.size() + 1) {
            return index;
        }
    }
    return std::nullopt;
}

// The pieces with each run of those left out shown as "…" and the separator that ended it.
std::string Joined(const std::vector<std::string_view>& pieces, const std::vector<bool>& left) {
    std::string text;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (!left[index]) {
            text += pieces[index];
        } else if (index + 1 == pieces.size() || !left[index + 1]) {
            text += kEllipsis;
            text += pieces[index].back();
        }
    }
    return text;
}

// The text with as many characters left out of its middle as it takes to fit, taken from its
// two ends in turn.
std::string MiddleCut(std::string_view text, int maxWidth, const TextWidth& widthOf) {
    std::size_t front = 0;           // text[0, front) is kept
    std::size_t back = text.size();  // and text[back, end)
    std::string shown(kEllipsis);
    for (bool fromFront = true;; fromFront = !fromFront) {
        std::size_t nextFront = front;
        std::size_t nextBack = back;
        if (fromFront) {
            nextFront += CharacterLength(text, front);
        } else {
            do {
                --nextBack;
            } while (nextBack > front &&
                     (static_cast<unsigned char>(text[nextBack]) & 0xC0) == 0x80);
        }
        if (nextFront > nextBack) {
            return shown;
        }
        std::string longer = std::string(text.substr(0, nextFront));
        longer += kEllipsis;
        longer += text.substr(nextBack);
        if (widthOf(longer) > maxWidth) {
            return shown;
        }
        front = nextFront;
        back = nextBack;
        shown = std::move(longer);
    }
}

}  // namespace

std::string ShortenedPath(std::string_view path, std::string_view installation, int maxWidth,
                          const TextWidth& widthOf) {
    if (widthOf(path) <= maxWidth) {
        return std::string(path);
    }
    const std::vector<std::string_view> pieces = PathPieces(path);
    if (pieces.size() < 2) {
        return MiddleCut(path, maxWidth, widthOf);
    }
    const std::size_t fileName = pieces.size() - 1;
    // The root: the pieces up to the first that holds a name ("C:\", "/home/", "\\server\").
    std::size_t root = 0;
    while (root < fileName && !HoldsAName(pieces[root])) {
        ++root;
    }
    const std::optional<std::size_t> found = InstallationPiece(pieces, path, installation);
    const std::size_t kept = found && *found > root ? *found : fileName;

    std::vector<std::size_t> order;
    for (std::size_t index = root + 1; index < fileName; ++index) {
        if (index != kept) {
            order.push_back(index);
        }
    }
    std::vector<bool> left(pieces.size(), false);
    std::string shown(path);
    const auto fits = [&] {
        shown = Joined(pieces, left);
        return widthOf(shown) <= maxWidth;
    };
    for (const std::size_t index : order) {
        left[index] = true;
        if (fits()) {
            return shown;
        }
    }
    if (root < fileName) {
        for (std::size_t index = 0; index <= root; ++index) {
            left[index] = true;
        }
        if (fits()) {
            return shown;
        }
    }
    return MiddleCut(shown, maxWidth, widthOf);
}

}  // namespace tarvik
