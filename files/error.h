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
enum class FileAction { Open, Read, Write, Make, Restore, Remove };

// How every message says that the action failed: "cannot be opened" (read, written, made,
// restored, removed).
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

// A file that another program holds open or locked while Tarvik would replace it: once that
// program lets it go, the same write can be made. The front end says how to try again.
class HeldByAnotherProgram : public FileError {
  public:
    using FileError::FileError;
};

// A failure that came once a file had been changed: the file was written all the same, or its
// previous file is kept where the message says. A front end tells it from a failure that left
// every file as it was (tarvik-cli's exit status 4, not 1).
class FailedAfterChange : public FileError {
  public:
    using FileError::FileError;
};

// A failure that came after a change was made: "<failure>; <change> all the same (<outcome>)",
// as in "standard output: cannot be written: No space left on device; the campaign was written
// all the same (campgn01.mis)". failure is the whole message of the failure.
FailedAfterChange AllTheSame(const std::string& failure, const std::string& change,
                             const std::string& outcome);

// A write that put the new file in the target's place and then failed: the file is written,
// and its previous file, which was to be its backup, is left under another name. "<shownAs> was
// written; its previous file is kept as <kept>: rename it to <backup> to keep it (<reason>)".
class WrittenThenFailed : public FailedAfterChange {
  public:
    WrittenThenFailed(const std::string& shownAs, const std::string& kept,
                      const std::string& backup, const std::string& reason);
};

// A write that failed half way and could not put everything back: the previous file is left
// under another name, and the target's name holds no file or another program's. "<shownAs>:
// cannot be written: <reason>; its previous file is kept as <kept>: rename it to <keepAs> to
// keep it".
class LeftHalfWay : public FailedAfterChange {
  public:
    LeftHalfWay(const std::string& shownAs, const std::string& reason, const std::string& kept,
                const std::string& keepAs);
};

// What a write that succeeded says of a file of its own that it could not remove: "<shownAs> was
// written, but <left>, which Tarvik made beside it, cannot be removed (<reason>): delete it".
std::string LeftOverText(const std::string& shownAs, const std::string& left,
                         const std::string& reason);

// A file that cannot be opened or read (rather than written, or holding what the model
// cannot take).
class ReadFailure : public FileError {
  public:
    using FileError::FileError;
};

// A file that is not there to be opened: "<shownAs>: cannot be opened: the file does not exist".
ReadFailure MissingFile(const std::string& shownAs);

}  // namespace tarvik
