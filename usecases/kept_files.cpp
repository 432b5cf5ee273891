// The files a run reads, and the refusals of what it must never write over.
#include "usecases/kept_files.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "files/file_access.h"
#include "files/name_lookup.h"
#include "files/safe_file_writer.h"

namespace tarvik {

std::vector<std::filesystem::path> FilesRead(const OpenedCampaign& opened, const Install& install) {
    // The names as the readers find them, whatever their case.
    return {opened.source.path, opened.companionFile, FindIgnoringCase(install.setupFile),
            FindIgnoringCase(install.gameDataDir / kMissionParameterFileName),
            FindIgnoringCase(install.gameDataDir / kSquadronFileName)};
}

KeptFiles::KeptFiles(const OpenedCampaign& opened, const Install& install,
                     std::filesystem::path campaignTarget)
    : read_(FilesRead(opened, install)), campaignTarget_(std::move(campaignTarget)) {}

void KeptFiles::RefuseCampaignTarget() const {
    RefuseToReplace(campaignTarget_, std::span(read_).subspan(1));
    // Written back in place, by any name, the campaign keeps the undo copy itself.
    if (!NameSameFile(campaignTarget_, read_.front())) {
        RefuseUndoCopy(campaignTarget_);
    }
}

void KeptFiles::RefuseText(const TextDestination& destination) const {
    if (destination.stream != nullptr) {
        return;
    }
    RefuseToReplace(destination.file, read_);
    RefuseUndoCopy(destination.file);
    if (!campaignTarget_.empty()) {
        RefuseToReplace(destination.file, std::array{campaignTarget_},
                        "where the massaged campaign goes");
    }
}

void KeptFiles::RefuseUndoCopy(const std::filesystem::path& target) const {
    const std::filesystem::path& missionFile = read_.front();
    RefuseToReplace(
        target, std::array{BackupPathFor(missionFile)},
        "the copy of " + DisplayName(missionFile.filename()) + " that undoes its last write");
}

}  // namespace tarvik
