// A path cut into lines no wider than a tooltip, so that it shows whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/text_width.h"

namespace tarvik {

// A path cut into lines no wider than maxWidth, so that a tooltip can show it whole however
// long it is: each line but the last ends in a separator; a name too wide for a line of its
// own is cut between two of its characters.
std::vector<std::string> PathLines(std::string_view path, int maxWidth, const TextWidth& widthOf);

}  // namespace tarvik
