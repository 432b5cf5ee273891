// Every character shown in a Windows console window, written as UTF-16 through WriteConsoleW.
#include "cli/windows/unicode_console.h"

#include <windows.h>

#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "files/windows/wide_text.h"

namespace tarvik::cli {

namespace {

// The length of the part of utf8 that ends with a whole character: a character whose last
// bytes have not come yet is left for the next write.
std::size_t WholeCharactersLength(std::string_view utf8) {
    std::size_t start = utf8.size();
    for (int back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(utf8[--start]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return utf8.size() - start < length ? start : utf8.size();
        }
    }
    return utf8.size();
}

// A stream buffer that shows the UTF-8 written to it in a console window.
class ConsoleBuffer final : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {
        setp(held_.data(), held_.data() + held_.size());
    }

  protected:
    int_type overflow(int_type character) override {
        if (!WriteHeld()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(character);
            pbump(1);
        }
        return traits_type::not_eof(character);
    }

    int sync() override { return WriteHeld() ? 0 : -1; }

  private:
    bool WriteHeld() {
        const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t whole = WholeCharactersLength(held);
        const std::wstring wide = Widen(held.substr(0, whole));
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                               &written, nullptr) ||
                written == 0) {
                errno = EIO;
                return false;
            }
            done += written;
        }
        const std::size_t rest = held.size() - whole;
        std::char_traits<char>::move(held_.data(), held.data() + whole, rest);
        setp(held_.data(), held_.data() + held_.size());
        pbump(static_cast<int>(rest));
        return true;
    }

    HANDLE console_;
    std::array<char, 4096> held_{};
};

void WriteUnicodeToConsole(std::ostream& stream, DWORD handleId) {
    const HANDLE handle = GetStdHandle(handleId);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode)) {
        // Never freed: the standard streams are flushed once more after every static object
        // of the program is gone.
        stream.rdbuf(new ConsoleBuffer(handle));
    }
}

}  // namespace

void WriteUnicodeToConsoles() {
    WriteUnicodeToConsole(std::cout, STD_OUTPUT_HANDLE);
    WriteUnicodeToConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace tarvik::cli
