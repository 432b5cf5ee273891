// The byte cursor's refusal of a read past the end, naming the file, the record and the byte.
#include "campaign/byte_cursor.h"

#include <string>

#include "files/error.h"

namespace tarvik {
namespace {

std::string Text(PartName part) {
    std::string text = part.name;
    // Index 0 is still printed ("mission 0").
    if (part.number != PartName::kNoNumber) {
        text += " " + std::to_string(part.number);
    }
    return text;
}

}  // namespace

void ByteCursor::FailBeyondEnd(PartName what) const {
    throw FileError(std::string(fileName_) + ": the file is too short for " + Text(record_) + " (" +
                    Text(what) + " from byte " + std::to_string(position_) + " runs past its " +
                    std::to_string(bytes_.size()) + " bytes" +
                    (question_.empty() ? "" : "; " + std::string(question_)) + ")");
}

}  // namespace tarvik
