// A text output that catches a text written piece by piece, and the size of each piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/text_output.h"

namespace tarvik::test {

class StringOutput final : public TextOutput {
  public:
    void Write(std::string_view piece) override {
        text_.append(piece);
        pieceSizes_.push_back(piece.size());
    }

    const std::string& Text() const { return text_; }
    const std::vector<std::size_t>& PieceSizes() const { return pieceSizes_; }

  private:
    std::string text_;
    std::vector<std::size_t> pieceSizes_;
};

}  // namespace tarvik::test
