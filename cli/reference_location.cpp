#include "cli/reference_location.h"

#include "cli/utf8_arguments.h"

namespace tarvik::cli {
namespace fs = std::filesystem;

ReferenceLocation LocateReferenceData(const CommonOptions& options) {
    // Resolved as the system resolves the current folder, through every link: a link to
    // Utility8 finds the data folder beside Utility8, as cd into the link does, and "." or
    // "Utility8/.." still has a parent. A folder that does not exist is only spelled out.
    const fs::path given =
        options.startDir.empty() ? fs::current_path() : PathFromUtf8(options.startDir);
    std::error_code error;
    fs::path startDir = fs::canonical(given, error);
    if (error) {
        startDir = fs::absolute(given).lexically_normal();
    }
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
    return tarvik::LoadReferenceData(location.setupFile, location.dataDir);
}

}  // namespace tarvik::cli
