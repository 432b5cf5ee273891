// A file's bytes built by hand, little-endian, so fixtures never come from the program's writer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tarvik::test {

// Appends each value at the end of one byte vector and returns the builder itself, so calls chain.
// A field's offset is simply the size when it is appended, so fields must be added in stored
// order. Take Size() before a record to get the base for later PutInt32 calls, which patch bytes
// in place.
class ByteBuilder {
  public:
    ByteBuilder& Int32(std::int32_t value) {
        // Shifts work on the unsigned bits, so -7 (0xFFFFFFF9) goes out as F9 FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    ByteBuilder& Int16(std::int16_t value) {
        const auto bits = static_cast<std::uint16_t>(value);
        bytes_.push_back(static_cast<std::uint8_t>(bits));
        bytes_.push_back(static_cast<std::uint8_t>(bits >> 8));
        return *this;
    }
    ByteBuilder& Byte(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    ByteBuilder& Bytes(std::initializer_list<std::uint8_t> values) {
        bytes_.insert(bytes_.end(), values);
        return *this;
    }
    ByteBuilder& Repeat(std::uint8_t value, std::size_t count) {
        bytes_.insert(bytes_.end(), count, value);
        return *this;
    }
    ByteBuilder& Text(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // Pads with zero bytes up to the given size.
    ByteBuilder& PadTo(std::size_t size) {
        // Without this test, resize would cut off bytes already written past the size.
        if (bytes_.size() < size) {
            bytes_.resize(size, 0);
        }
        return *this;
    }
    // Overwrites 4 bytes at an offset already written.
    ByteBuilder& PutInt32(std::size_t offset, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i) {
            // Never grows the vector: with 216 bytes written, 212 is the last usable offset.
            bytes_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        return *this;
    }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Get() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tarvik::test
