// The known name a mistyped word most likely meant, for "did you mean ...?".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::cli {

// The known name a mistyped word most likely meant, for "did you mean …?": one a letter or two
// away (a letter missing, added, changed or two swapped, ignoring case), or the only name the
// word begins. None when no name is that close.
std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names);

}  // namespace tarvik::cli
