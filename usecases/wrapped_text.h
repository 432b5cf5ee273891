// Texts broken into lines for a terminal, for the help of both programs.
#pragma once

#include <cstddef>
#include <string>

namespace tarvik {

// The widest line of a text for a terminal. A console of 80 columns moves a line that fills its
// last column onto the next line by itself, so that its line end leaves a blank line after it.
inline constexpr std::size_t kTerminalWidth = 79;

// Each line of the text, a paragraph, broken at blanks into lines of at most width characters
// (a longer word stands alone on its line), every line ended with "\n". Blank lines stay; runs
// of blanks become one.
std::string WrappedText(const std::string& text, std::size_t width);

}  // namespace tarvik
