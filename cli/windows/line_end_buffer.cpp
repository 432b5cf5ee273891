// Standard streams that end every line with CR LF: an LF alone gets its CR on the way through.
#include "cli/windows/line_end_buffer.h"

#include <streambuf>

namespace tarvik::cli {
namespace {

// A stream buffer of no room of its own that passes everything on to the next one, with a CR
// put before each LF that has none.
class CrLfBuffer final : public std::streambuf {
  public:
    explicit CrLfBuffer(std::streambuf* next) : next_(next) {}

  protected:
    int_type overflow(int_type character) override {
        if (traits_type::eq_int_type(character, traits_type::eof())) {
            return traits_type::not_eof(character);
        }
        const char text = traits_type::to_char_type(character);
        return xsputn(&text, 1) == 1 ? character : traits_type::eof();
    }

    // Passed on in runs, each up to an LF that needs its CR, so that a report's pieces go on
    // whole.
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        std::streamsize passed = 0;
        for (std::streamsize at = 0; at < count; ++at) {
            const bool afterCr = at > 0 ? text[at - 1] == '\r' : afterCr_;
            if (text[at] == '\n' && !afterCr) {
                if (next_->sputn(text + passed, at - passed) != at - passed ||
                    traits_type::eq_int_type(next_->sputc('\r'), traits_type::eof())) {
                    return passed;
                }
                passed = at;
            }
        }
        if (next_->sputn(text + passed, count - passed) != count - passed) {
            return passed;
        }
        if (count > 0) {
            afterCr_ = text[count - 1] == '\r';
        }
        return count;
    }

    int sync() override { return next_->pubsync(); }

  private:
    std::streambuf* next_;
    // Whether the last character passed on was a CR, whose LF may come in the next write.
    bool afterCr_ = false;
};

}  // namespace

void EndLinesWithCrLf(std::ostream& stream) {
    // Never freed: the standard streams are flushed once more after every static object of
    // the program is gone.
    stream.rdbuf(new CrLfBuffer(stream.rdbuf()));
}

}  // namespace tarvik::cli
