// The byte cursor: a file's bytes read in order, a read past their end refused by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "campaign/byte_packing.h"

namespace tarvik {

// What a message calls a part of a file: a name, and a number where there are many of its kind
// ("mission 2", "waypoint 5"). Only a failing read turns it into text.
struct PartName {
    static constexpr int kNoNumber = -1;

    PartName(const char* text, int index = kNoNumber) : name(text), number(index) {}

    const char* name;
    int number;
};

// Reads a binary file's bytes front to back, little-endian, and refuses every read that would
// run past their end with a FileError naming the file and the record being read, then in
// brackets the value, its byte and the question the reader asks the player, if any:
// "campgn01.mis: the file is too short for mission 2 (waypoint 5 from byte 1234 runs past its
// 1250 bytes)".
class ByteCursor {
  public:
    ByteCursor(std::span<const std::uint8_t> bytes, std::string_view fileName,
               std::string_view question = {})
        : bytes_(bytes), fileName_(fileName), question_(question) {}

    // Names the record the next reads belong to, for the message.
    void BeginRecord(PartName record) { record_ = record; }

    std::size_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // Moves to a byte offset; a later read fails if the offset lies beyond the end.
    void MoveTo(std::uint64_t offset) { position_ = offset; }

    // The next count bytes, for a block whose fields stand at fixed offsets inside it.
    std::span<const std::uint8_t> Take(std::uint64_t count, PartName what) {
        Require(count, what);
        const auto block =
            bytes_.subspan(static_cast<std::size_t>(position_), static_cast<std::size_t>(count));
        position_ += count;
        return block;
    }
    void Skip(std::uint64_t count, PartName what) {
        Require(count, what);
        position_ += count;
    }
    std::int32_t Int32(PartName what) { return LoadInt32(Take(4, what), 0); }
    std::int16_t Int16(PartName what) { return LoadInt16(Take(2, what), 0); }
    std::uint8_t Byte(PartName what) { return Take(1, what)[0]; }

  private:
    void Require(std::uint64_t count, PartName what) const {
        // Written so that nothing can wrap, whatever a count or a MoveTo said.
        if (count > bytes_.size() || position_ > bytes_.size() - count) {
            FailBeyondEnd(what);
        }
    }
    [[noreturn]] void FailBeyondEnd(PartName what) const;

    std::span<const std::uint8_t> bytes_;
    std::string_view fileName_;
    std::string_view question_;
    PartName record_{"the file"};
    std::uint64_t position_ = 0;
};

}  // namespace tarvik
