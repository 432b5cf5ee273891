// The lines of a generator's text source, and their numbers and texts, a fault named by line.
#include "source_line.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarvik::sample {

std::vector<SourceLine> ReadSource(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be opened");
    }
    std::vector<SourceLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        SourceLine line{number, text, {}};
        for (std::string word; words >> word;) {
            line.words.push_back(word);
        }
        if (!line.words.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void Fail(const std::filesystem::path& source, const SourceLine& line, const std::string& problem) {
    throw std::runtime_error(source.string() + ", line " + std::to_string(line.number) + ": " +
                             problem);
}

std::int32_t Number(const std::filesystem::path& source, const SourceLine& line, std::size_t word) {
    if (word >= line.words.size()) {
        Fail(source, line, "a number is missing");
    }
    try {
        std::size_t used = 0;
        const long long value = std::stoll(line.words[word], &used);
        if (used == line.words[word].size() && value >= INT32_MIN && value <= INT32_MAX) {
            return static_cast<std::int32_t>(value);
        }
    } catch (const std::logic_error&) {
    }
    Fail(source, line, "\"" + line.words[word] + "\" is not a 32-bit number");
}

std::string TextAfterWords(const SourceLine& line, std::size_t count) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        position = line.text.find(line.words[i], position) + line.words[i].size();
    }
    const std::size_t first = line.text.find_first_not_of(" \t", position);
    const std::size_t last = line.text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.text.substr(first, last - first + 1);
}

}  // namespace tarvik::sample
