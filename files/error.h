#pragma once

#include <stdexcept>
#include <string>

namespace tarvik {

// Every failure the core reports to a front end. The message is the exact text the
// player is shown; front ends print or display it unchanged.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened, read, written, or that holds something the model
// cannot take. The message names the file and the problem.
class FileError : public Error {
  public:
    using Error::Error;
};

}  // namespace tarvik
