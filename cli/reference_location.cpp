#include "cli/reference_location.h"

#include <string>
#include <system_error>

#include "cli/utf8_arguments.h"
#include "files/error.h"
#include "files/file_access.h"
#include "reference/setup_error.h"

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
    const fs::path given = PathFromUtf8(options.startDir);
    const fs::path folder = options.startDir.empty()
                                ? CurrentFolder()
                                : (given.is_absolute() ? given : CurrentFolder() / given);
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    return error ? folder.lexically_normal() : resolved;
}

}  // namespace

ReferenceLocation LocateReferenceData(const CommonOptions& options) {
    const fs::path startDir = StartFolder(options);
    ReferenceLocation location;
    location.setupFile =
        options.setupFile.empty() ? startDir / kSetupFileName : PathFromUtf8(options.setupFile);
    location.dataDir =
        options.dataDir.empty() ? GameDataDir(startDir) : PathFromUtf8(options.dataDir);
    return location;
}

std::vector<fs::path> FilesRead(const CommonOptions& options) {
    const ReferenceLocation location = LocateReferenceData(options);
    return tarvik::FilesRead(PathFromUtf8(options.mission), location.setupFile, location.dataDir);
}

ReferenceData LoadReferenceData(const CommonOptions& options) {
    const ReferenceLocation location = LocateReferenceData(options);
    try {
        return tarvik::LoadReferenceData(location.setupFile, location.dataDir);
    } catch (const SetupError& error) {
        // A setup file missing from the start folder most often means the wrong folder.
        std::error_code ignored;
        if (error.Number() != SetupErrorNumber::FileMissing || !options.setupFile.empty() ||
            fs::exists(location.setupFile, ignored)) {
            throw;
        }
        const std::string startFolder = DisplayName(location.setupFile.parent_path());
        const std::string where =
            options.startDir.empty()
                ? "here the current folder " + startFolder + ": " + kStartFolderAdvice
                : "here " + startFolder +
                      " given with --start-dir, which should be the simulator's Utility8 folder";
        throw Error(std::string(error.what()) + ". Tarvik looks for it in its start folder, " +
                    where);
    }
}

}  // namespace tarvik::cli
