// The random sequence of the massage tests, and the draw that lands on the top of a band.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "massage/common/random_sequence.h"

namespace tarvik::test {

// The largest draw below 1, so a final draw of it lands on the top of a band.
inline constexpr float kTopDraw = 1.0f - 1.0f / 16777216.0f;

// A random sequence whose draws the test gives, counting what was taken. Drawing past the
// script is a test failure, so an extra draw cannot pass unnoticed.
class ScriptedSequence final : public RandomSequence {
  public:
    explicit ScriptedSequence(std::vector<float> draws) : draws_(std::move(draws)) {}

    float Draw() override {
        if (taken_ >= draws_.size()) {
            throw std::logic_error("the scripted sequence has no draw left");
        }
        return draws_[taken_++];
    }

    std::size_t Taken() const { return taken_; }
    std::size_t Left() const { return draws_.size() - taken_; }

  private:
    std::vector<float> draws_;
    std::size_t taken_ = 0;
};

}  // namespace tarvik::test
