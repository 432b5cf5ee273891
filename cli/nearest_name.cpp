// The known name a mistyped word most likely meant, for "did you mean ...?".
#include "cli/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace tarvik::cli {
namespace {

char Folded(char letter) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

// The edits that turn one word into the other, a swap of two neighbours counting as one.
std::size_t EditDistance(std::string_view from, std::string_view to) {
    const std::size_t rows = from.size() + 1;
    const std::size_t columns = to.size() + 1;
    std::vector<std::size_t> d(rows * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
        return d[i * columns + j];
    };
    for (std::size_t i = 0; i < rows; ++i) {
        at(i, 0) = i;
    }
    for (std::size_t j = 0; j < columns; ++j) {
        at(0, j) = j;
    }
    for (std::size_t i = 1; i < rows; ++i) {
        for (std::size_t j = 1; j < columns; ++j) {
            const bool same = Folded(from[i - 1]) == Folded(to[j - 1]);
            at(i, j) =
                std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Folded(from[i - 1]) == Folded(to[j - 2]) &&
                Folded(from[i - 2]) == Folded(to[j - 1])) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(rows - 1, columns - 1);
}

// The dashes of an option say nothing about which one was meant.
std::string_view WithoutDashes(std::string_view name) {
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

bool Begins(std::string_view name, std::string_view word) {
    return word.size() <= name.size() &&
           std::equal(word.begin(), word.end(), name.begin(),
                      [](char a, char b) { return Folded(a) == Folded(b); });
}

}  // namespace

std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names) {
    const std::string_view letters = WithoutDashes(word);
    if (letters.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> nearest;
    std::size_t nearestDistance = 0;
    std::vector<std::string> begun;
    for (const std::string& name : names) {
        const std::string_view nameLetters = WithoutDashes(name);
        // A slip of one letter in three at most, so that a word of a letter or two matches
        // nothing but itself.
        const std::size_t allowed = nameLetters.size() / 3;
        const std::size_t distance = EditDistance(letters, nameLetters);
        if (distance <= allowed && (!nearest || distance < nearestDistance)) {
            nearest = name;
            nearestDistance = distance;
        }
        if (letters.size() >= 2 && Begins(nameLetters, letters)) {
            begun.push_back(name);
        }
    }
    if (!nearest && begun.size() == 1) {
        nearest = begun.front();
    }
    return nearest;
}

}  // namespace tarvik::cli
