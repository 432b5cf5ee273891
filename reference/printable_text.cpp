// Bytes from a file made safe to quote in a message: escapes for control bytes and broken UTF-8.
#include "reference/printable_text.h"

#include <cstdint>

namespace tarvik {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character that starts at bytes[at], or 0 when none starts there.
std::size_t Utf8Length(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    std::uint32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (!IsContinuation(next)) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values beyond Unicode are not characters.
    const bool valid = code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

std::string Escaped(unsigned char byte) {
    if (byte == 0) {
        return "\\0";
    }
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    return std::string("\\x") + kHexDigits[byte >> 4] + kHexDigits[byte & 0x0F];
}

}  // namespace

std::string Printable(std::string_view bytes) {
    std::string text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
            ++at;
        } else if (const std::size_t length = byte < 0x80 ? 0 : Utf8Length(bytes, at)) {
            text += bytes.substr(at, length);
            at += length;
        } else {
            text += Escaped(byte);
            ++at;
        }
    }
    return text;
}

std::string PrintableStart(std::string_view bytes, std::size_t limit) {
    if (bytes.size() <= limit) {
        return Printable(bytes);
    }
    // A UTF-8 character that the limit would split is left out whole; it is at most four
    // bytes long, so its first byte is at most three before the limit.
    std::size_t end = limit;
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
        const std::size_t start = limit - back;
        if (!IsContinuation(static_cast<unsigned char>(bytes[start]))) {
            if (Utf8Length(bytes, start) > back) {
                end = start;
            }
            break;
        }
    }
    return Printable(bytes.substr(0, end)) + "...";
}

}  // namespace tarvik
