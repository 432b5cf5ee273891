// Where a text goes piece by piece: a stream, or a safe write.
#pragma once

#include <ostream>
#include <string_view>

#include "files/safe_file_writer.h"

namespace tarvik {

// Where a text goes piece by piece: a file being written, the standard output, a test's
// string. The pieces joined are the text; where it is cut means nothing.
class TextOutput {
  public:
    virtual ~TextOutput() = default;
    virtual void Write(std::string_view piece) = 0;
};

// Hands each piece to a stream as it comes; the stream's owner checks and flushes it.
class StreamOutput final : public TextOutput {
  public:
    explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
    void Write(std::string_view piece) override {
        stream_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }

  private:
    std::ostream& stream_;
};

// Hands each piece to a safe write; nothing reaches the file's name before its commit.
class SafeFileOutput final : public TextOutput {
  public:
    explicit SafeFileOutput(SafeFileWriter& writer) : writer_(writer) {}
    void Write(std::string_view piece) override { writer_.Write(piece); }

  private:
    SafeFileWriter& writer_;
};

}  // namespace tarvik
