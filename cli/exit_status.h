// The process exit statuses of tarvik-cli.
#pragma once

namespace tarvik::cli {

// The process exit statuses of tarvik-cli; scripts rely on them.
enum class ExitStatus : int {
    Done = 0,
    // The job failed (or check found problems), and the mission file is untouched.
    Failed = 1,
    UsageError = 2,
    // The massage dropped the player's own flight, so the mission file was not written.
    PlayerFlightDropped = 3,
    // A file was changed (the mission file, or a report) and a later step failed: the message
    // says that it was written all the same, or where its previous file is kept.
    FailedAfterChange = 4,
};

}  // namespace tarvik::cli
