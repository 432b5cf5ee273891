#include "campaign/byte_cursor.h"

#include <string>

#include "files/error.h"

namespace tarvik {
namespace {

std::string Text(PartName part) {
    std::string text = part.name;
    if (part.number != PartName::kNoNumber) {
        text += " " + std::to_string(part.number);
    }
    return text;
}

}  // namespace

void ByteCursor::FailBeyondEnd(PartName what) const {
    throw FileError(std::string(fileName_) + ": " + Text(record_) + ": " + Text(what) +
                    " at byte " + std::to_string(position_) + " runs past the end of the file (" +
                    std::to_string(bytes_.size()) + " bytes)");
}

}  // namespace tarvik
