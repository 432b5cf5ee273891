// The width the tests of the window's text rules measure with: one unit a character.
#pragma once

#include <string_view>

namespace tarvik::test {

// One unit a character, however many bytes it takes.
inline int Characters(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace tarvik::test
