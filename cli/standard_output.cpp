#include "cli/standard_output.h"

#ifdef _WIN32
#include <windows.h>

#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "files/windows/wide_text.h"
#else
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tarvik::cli {

#ifdef _WIN32
// Windows reports a write to a pipe without a reader as a failed write, and keeps no count of
// the bytes a reader has not yet taken.
bool StandardOutputTaken() {
    return true;
}

void KeepRunningOnBrokenPipes() {}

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
#else
bool StandardOutputTaken() {
    struct stat info {};
    if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        return true;
    }
    constexpr int kPollMilliseconds = 10;
    while (true) {
        int unread = 0;
        if (ioctl(STDOUT_FILENO, FIONREAD, &unread) != 0 || unread == 0) {
            return true;
        }
        // No events asked for: the poll ends early only when the reader closes its end.
        pollfd reader{.fd = STDOUT_FILENO, .events = 0, .revents = 0};
        if (poll(&reader, 1, kPollMilliseconds) > 0 && (reader.revents & (POLLERR | POLLHUP))) {
            return false;
        }
    }
}

void KeepRunningOnBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
#endif

}  // namespace tarvik::cli
