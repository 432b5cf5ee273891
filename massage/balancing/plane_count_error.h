// The error of a flight size out of range, which ends the massage and the program.
#pragma once

#include "files/error.h"

namespace tarvik {

// A flight size out of range: the massage is abandoned, nothing may be written, and the
// front end ends the program after showing the message.
class PlaneCountError : public Error {
  public:
    using Error::Error;
};

}  // namespace tarvik
