// The numbered failures of the setup files: "Error # ", the number and the description.
#pragma once

#include <filesystem>
#include <string>

#include "files/error.h"

namespace tarvik {

// The error numbers of the setup files' failures.
enum class SetupErrorNumber {
    FileMissing = 1,
    FileUnreadable = 2,
    EndsEarly = 3,
    NumberMalformed = 4,
    NumberOutOfRange = 5,
    TooManyGroups = 6,
    TooManyMembers = 7,
    SavedAsUtf16 = 8,
};

// A failure while reading Tarvik.ini or Brenlow.txt; its message is "Error # " + number + " " +
// description.
class SetupError : public Error {
  public:
    SetupError(SetupErrorNumber number, const std::string& description);

    SetupErrorNumber Number() const { return number_; }

  private:
    SetupErrorNumber number_;
};

// A start-up file that could not be read: FileMissing when found (the name the case-blind lookup
// gave, empty when it failed) does not exist, FileUnreadable otherwise, with the reader's text.
SetupError OpenFailure(const std::filesystem::path& found, const FileError& error);

}  // namespace tarvik
