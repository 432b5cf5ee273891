#include "cli/reference_location.h"

#include "cli/utf8_arguments.h"

namespace tarvik::cli {
namespace fs = std::filesystem;

ReferenceLocation LocateReferenceData(const CommonOptions& options) {
    // An absolute, normalised start folder, so that "." or "Utility8/.." still has a parent.
    const fs::path startDir =
        fs::absolute(options.startDir.empty() ? fs::current_path() : PathFromUtf8(options.startDir))
            .lexically_normal();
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
