// The file errors' texts, "<file>: cannot be opened: <reason>" and its kin, made in one place.
#include "files/error.h"

namespace tarvik {

const char* FailurePhrase(FileAction action) {
    switch (action) {
        case FileAction::Open:
            return "cannot be opened";
        case FileAction::Read:
            return "cannot be read";
        case FileAction::Make:
            return "cannot be made";
        case FileAction::Restore:
            return "cannot be restored";
        case FileAction::Remove:
            return "cannot be removed";
        case FileAction::Write:
            break;
    }
    return "cannot be written";
}

namespace {

std::string ProblemText(FileAction action, const std::string& reason) {
    return FailurePhrase(action) + (reason.empty() ? "" : ": " + reason);
}

}  // namespace

FileError::FileError(const std::string& shownAs, FileAction action, const std::string& reason)
    : Error(shownAs + ": " + ProblemText(action, reason)),
      reason_(reason),
      problem_(ProblemText(action, reason)) {}

FailedAfterChange AllTheSame(const std::string& failure, const std::string& change,
                             const std::string& outcome) {
    return FailedAfterChange(failure + "; " + change + " all the same (" + outcome + ")");
}

WrittenThenFailed::WrittenThenFailed(const std::string& shownAs, const std::string& kept,
                                     const std::string& backup, const std::string& reason)
    : FailedAfterChange(shownAs + " was written; its previous file is kept as " + kept +
                        ": rename it to " + backup + " to keep it (" + reason + ")") {}

LeftHalfWay::LeftHalfWay(const std::string& shownAs, const std::string& reason,
                         const std::string& kept, const std::string& keepAs)
    : FailedAfterChange(shownAs + ": " + ProblemText(FileAction::Write, reason) +
                        "; its previous file is kept as " + kept + ": rename it to " + keepAs +
                        " to keep it") {}

std::string LeftOverText(const std::string& shownAs, const std::string& left,
                         const std::string& reason) {
    return shownAs + " was written, but " + left + ", which Tarvik made beside it, " +
           FailurePhrase(FileAction::Remove) + " (" + reason + "): delete it";
}

ReadFailure MissingFile(const std::string& shownAs) {
    return ReadFailure(shownAs, FileAction::Open, "the file does not exist");
}

}  // namespace tarvik
