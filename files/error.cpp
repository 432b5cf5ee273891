#include "files/error.h"

namespace tarvik {

namespace {

const char* Failed(FileAction action) {
    switch (action) {
        case FileAction::Open:
            return "cannot be opened";
        case FileAction::Read:
            return "cannot be read";
        case FileAction::Write:
            break;
    }
    return "cannot be written";
}

std::string ProblemText(FileAction action, const std::string& reason) {
    return Failed(action) + (reason.empty() ? "" : ": " + reason);
}

}  // namespace

FileError::FileError(const std::string& shownAs, FileAction action, const std::string& reason)
    : Error(shownAs + ": " + ProblemText(action, reason)),
      reason_(reason),
      problem_(ProblemText(action, reason)) {}

}  // namespace tarvik
