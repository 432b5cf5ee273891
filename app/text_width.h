// How a front end measures a text, for the rules that fit texts into its elements.
#pragma once

#include <functional>
#include <string_view>

namespace tarvik {

// Measures a UTF-8 text as a front end draws it, in the unit of the width it is given.
using TextWidth = std::function<int(std::string_view text)>;

}  // namespace tarvik
