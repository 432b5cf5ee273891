// A path shortened to fit a width, keeping what tells the player which campaign it is.
#pragma once

#include <string>
#include <string_view>

#include "app/text_width.h"

namespace tarvik {

// The path as ltarget shows it in maxWidth: whole when it fits. Otherwise folders give way to
// "…", first those between its root ("C:\", "/home/") and the installation's folder, then those
// between that folder and the file name, each run from its start, then the root; the file name
// and the installation folder's name, which tells two installations apart, stay. installation
// is the folder of the campaign's installation as path starts with it; none when empty or when
// path does not start with it. Should even those names not fit, characters give way in the
// middle.
std::string ShortenedPath(std::string_view path, std::string_view installation, int maxWidth,
                          const TextWidth& widthOf);

}  // namespace tarvik
