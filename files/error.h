// The error types: every failure a front end shows, the file errors and their one text maker.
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

// What was asked of a file (or a folder) that it could not do.
enum class FileAction { Open, Read, Write, Make, Restore };

// How every message says that the action failed: "cannot be opened" (read, written, made,
// restored).
const char* FailurePhrase(FileAction action);

// A file that cannot be opened, read, written, made or restored, or that holds something the
// model cannot take. The message names the file and the problem.
class FileError : public Error {
  public:
    // "<shownAs>: cannot be opened: <reason>" (FailurePhrase; without ": <reason>" where none is
    // known): the one place these texts are made. shownAs is the name the player knows the file
    // by; reason says why alone, so that a caller can say it of another file.
    FileError(const std::string& shownAs, FileAction action, const std::string& reason);
    // A file that holds something the model cannot take; message names it and the problem.
    explicit FileError(const std::string& message) : Error(message), problem_(message) {}

    // Why the action failed; empty for a problem with what the file holds.
    const std::string& Reason() const { return reason_; }
    // What went wrong, without the file's name ("cannot be opened: the file does not exist"), so
    // that a caller can say it of the file in its own words.
    const std::string& Problem() const { return problem_; }

  private:
    std::string reason_;
    std::string problem_;
};

// A file that is no longer the one that was read: another program (the simulator) has
// written it since, so writing over it would lose what that program wrote.
class ChangedSinceRead : public FileError {
  public:
    using FileError::FileError;
};

// A file that cannot be opened or read (rather than written, or holding what the model
// cannot take).
class ReadFailure : public FileError {
  public:
    using FileError::FileError;
};

// A file that is not there to be opened: "<shownAs>: cannot be opened: the file does not exist".
ReadFailure MissingFile(const std::string& shownAs);

}  // namespace tarvik
