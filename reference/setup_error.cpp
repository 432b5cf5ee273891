/*
 * Puts the number into the Error text, e.g. "Error # 3 ...", and keeps it for Number().
 */
#include "reference/setup_error.h"

namespace tarvik {

SetupError::SetupError(SetupErrorNumber number, const std::string& description)
    : Error("Error # " + std::to_string(static_cast<int>(number)) + " " + description),
      number_(number) {}

}  // namespace tarvik
