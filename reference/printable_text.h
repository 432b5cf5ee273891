// Bytes from a file made safe to quote in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Bytes from a file, made safe to quote in a message: a NUL becomes \0, every other control
// byte and every byte that is not part of a UTF-8 character becomes \x and two hex digits, so
// that nothing quoted can cut a message short or garble the text around it.
std::string Printable(std::string_view bytes);

// Printable of at most the first limit bytes (never splitting a UTF-8 character), with "..."
// after it when bytes is longer.
std::string PrintableStart(std::string_view bytes, std::size_t limit);

}  // namespace tarvik
