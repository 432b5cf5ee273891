#include "files/error.h"

namespace tarvik {

namespace {

const char* Failed(FileAction action) {
    switch (action) {
        case FileAction::Open:
            return ": cannot be opened";
        case FileAction::Read:
            return ": cannot be read";
        case FileAction::Write:
            break;
    }
    return ": cannot be written";
}

}  // namespace

FileError::FileError(const std::string& shownAs, FileAction action, const std::string& reason)
    : Error(shownAs + Failed(action) + (reason.empty() ? "" : ": " + reason)), reason_(reason) {}

}  // namespace tarvik
