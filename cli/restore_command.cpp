// tarvik-cli restore: a mission file's backup put back, and what was done told.
#include "cli/restore_command.h"

#include <string>

#include "usecases/backup_restore.h"
#include "usecases/own_writes.h"
#include "usecases/player_paths.h"

namespace tarvik::cli {

// Puts a mission file's backup back, or for a dry run only tells what that would do. The work is
// done by RestoreBackup, and its result picks the wording: whether there was a mission file to
// replace, and whether the replaced file could be kept as the new backup.
ExitStatus RunRestoreCommand(const RestoreOptions& options, const Console& console) {
    ConsoleMessageSink told(console);
    const RestoreResult result =
        RestoreBackup(TypedPath(options.mission), options.dryRun, told, OwnWritesRecord());
    if (!result.written) {
        console.out << result.missionFile << " not restored (dry run): "
                    << (result.missionFileMissing
                            ? "there is no such file; it would take the "
                              "bytes of " +
                                  result.backup + ", which would stay as it is"
                            : "it would take the bytes of " + result.backup +
                                  ", and the file it replaces would become " + result.backup)
                    << '\n';
        return ExitStatus::Done;
    }
    // A missing mission file is tested first, since replacedKept has a meaning only when something
    // was replaced. The sentence is built once because it serves twice: as the line on standard
    // output and as the outcome named if that line cannot be delivered.
    const std::string done =
        result.missionFile + " restored from " + result.backup +
        (result.missionFileMissing ? ", which stays as it is: there was no " + result.missionFile
         : result.replacedKept     ? "; the file it replaced is now " + result.backup
                                   : "; the file it replaced could not be kept");
    for (const std::string& warning : result.warnings) {
        console.Message("warning: " + warning);
    }
    console.out << done << '\n';
    console.FlushAfter("the backup was put back", done);
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
