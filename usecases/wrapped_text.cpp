// Texts broken into lines for a terminal: each paragraph wrapped at blanks.
#include "usecases/wrapped_text.h"

#include <sstream>
#include <string_view>

namespace tarvik {
namespace {

// Characters, not bytes: a UTF-8 character's later bytes take no column of their own.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (const char byte : text) {
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

}  // namespace

std::string WrappedText(const std::string& text, std::size_t width) {
    std::istringstream paragraphs(text);
    std::string wrapped;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            if (!line.empty() && Columns(line) + 1 + Columns(word) > width) {
                wrapped += line + '\n';
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        wrapped += line + '\n';
    }
    return wrapped;
}

}  // namespace tarvik
