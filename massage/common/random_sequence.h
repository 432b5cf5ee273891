// The random sequence: the program's one uniform sequence of values in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace tarvik {

// The program's one uniform sequence of values in [0, 1). The massage steps draw from it in a
// fixed order; the number and order of the draws are part of the behaviour. Tests substitute a
// scripted sequence.
class RandomSequence {
  public:
    virtual ~RandomSequence() = default;
    virtual float Draw() = 0;
};

// The sequence of the program: a 32-bit Mersenne Twister seeded once. One draw is the next
// output x as (x >> 8) * 2^-24, which a float holds exactly, so every platform draws the
// same values.
class SeededRandomSequence final : public RandomSequence {
  public:
    // The fixed seed -1, taken as an unsigned 32-bit value.
    static constexpr std::uint32_t kFixedSeed = 4294967295u;

    explicit SeededRandomSequence(std::uint32_t seed = kFixedSeed) : engine_(seed) {}
    float Draw() override;

  private:
    std::mt19937 engine_;
};

}  // namespace tarvik
