#pragma once

#include <string>
#include <string_view>

#include "report/text_output.h"

namespace tarvik::testing {

// Catches a text written piece by piece, and how many pieces it came in.
class StringOutput final : public TextOutput {
  public:
    void Write(std::string_view piece) override {
        text_.append(piece);
        ++pieces_;
    }

    const std::string& Text() const { return text_; }
    int Pieces() const { return pieces_; }

  private:
    std::string text_;
    int pieces_ = 0;
};

}  // namespace tarvik::testing
