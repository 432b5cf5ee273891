// An opened campaign's file: the problems a check finds in it, and its write back or elsewhere.
#pragma once

#include <filesystem>

#include "campaign/mission_file.h"
#include "files/file_system.h"
#include "files/safe_file_writer.h"
#include "reference/reference_data.h"

namespace tarvik {

// A campaign is opened with ReadCampaign: a front end massages opened.campaign in place, while
// opened.source stays as read for the checks and writes below.

// Every problem a check finds in an opened mission file: bytes after its last record, which a
// write leaves out, then those of the campaign (CampaignProblems).
std::vector<std::string> CampaignFileProblems(const OpenedCampaign& opened,
                                              const ReferenceData& reference);

// Writes the campaign to target, the previous file kept as its .bak when asked. A target that
// names the mission file it was opened from (its path, a link, another spelling) is a write
// back over it: refused, with the file left as it is, when it has changed since it was read.
SafeWriteResult WriteCampaignTo(const OpenedCampaign& opened, const std::filesystem::path& target,
                                bool keepBackup, FileSystem& files = SystemFileSystem());

}  // namespace tarvik
