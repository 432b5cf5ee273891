// The generator's tools: bytes laid out little-endian, and the lines of a text source.
#include "little_endian_bytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarvik::sample {

LittleEndianBytes& LittleEndianBytes::Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Int16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return Byte(static_cast<std::uint8_t>(bits & 0xFF)).Byte(static_cast<std::uint8_t>(bits >> 8));
}

LittleEndianBytes& LittleEndianBytes::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        Byte(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Text(const std::string& text) {
    for (const char c : text) {
        Byte(static_cast<std::uint8_t>(c));
    }
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Fill(std::size_t count, std::uint8_t value) {
    bytes_.insert(bytes_.end(), count, value);
    return *this;
}

void LittleEndianBytes::PutInt32(std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.at(offset + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    }
}

void LittleEndianBytes::PutInt16(std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
    bytes_.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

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
