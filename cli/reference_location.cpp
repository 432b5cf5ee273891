// The install a command's options name: the start folder, Tarvik.ini and the data folder.
#include "cli/reference_location.h"

#include <optional>
#include <string>
#include <system_error>

#include "files/error.h"
#include "usecases/player_paths.h"
#include "usecases/start_folder.h"

namespace tarvik::cli {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStartFolderAdvice =
    "start tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir";

// The current folder, or a plain message when it has gone (deleted or moved meanwhile).
fs::path CurrentFolder() {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    if (error) {
        throw Error("The current folder cannot be found (" + error.message() +
                    "); it may have been deleted or moved: " + kStartFolderAdvice);
    }
    return folder;
}

// The start folder resolved as the system resolves the current folder, through every link:
// a link to Utility8 finds the data folder beside Utility8, as cd into the link does, and "."
// or "Utility8/.." still has a parent. A folder that does not exist is only spelled out.
fs::path StartFolder(const CommonOptions& options) {
    const fs::path given = TypedPath(options.startDir);
    const fs::path folder = options.startDir.empty()
                                ? CurrentFolder()
                                : (given.is_absolute() ? given : CurrentFolder() / given);
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    return error ? folder.lexically_normal() : resolved;
}

// The Utility8 folder last chosen in the window: the last resort of a run that names no start
// folder nor setup file of its own.
std::optional<fs::path> RememberedFolder(const CommonOptions& options) {
    return options.startDir.empty() && options.setupFile.empty() ? RememberedStartFolder()
                                                                 : std::nullopt;
}

}  // namespace

Install InstallOf(const CommonOptions& options) {
    const fs::path startFolder = StartFolder(options);
    const std::optional<fs::path> remembered = RememberedFolder(options);
    return LocateInstall(
        FirstHoldingSetupFile({startFolder, remembered.value_or(fs::path())}).value_or(startFolder),
        InstallOverrides{.setupFile = TypedPath(options.setupFile),
                         .gameDataDir = TypedPath(options.dataDir)});
}

MissingSetupAdvice StartFolderAdvice(const CommonOptions& options) {
    const bool given = !options.startDir.empty();
    const std::optional<fs::path> remembered = RememberedFolder(options);
    // The installation folder given for the Utility8 folder inside it.
    const std::optional<fs::path> inside =
        given ? StartFolderInside(TypedPath(options.startDir)) : std::nullopt;
    return [given, remembered, inside](const std::string& startFolder) {
        const std::string lookedIn = "Tarvik looks for it in its start folder, here ";
        if (given) {
            return lookedIn + startFolder +
                   " given with --start-dir, which should be the simulator's Utility8 folder" +
                   (inside ? ": give " + ShownPath(*inside) + ", the one inside it" : "");
        }
        std::string tried = lookedIn + "the current folder " + startFolder;
        if (remembered) {
            tried += ", then in the Utility8 folder last chosen in the window, " +
                     ShownPath(*remembered) + ", which has none either";
        }
        return tried + ": " + kStartFolderAdvice;
    };
}

}  // namespace tarvik::cli
