// The summary tarvik-cli massage prints: what the massage did and where the files went.
#pragma once

#include <cstdint>
#include <string>

#include "massage/massage_sequence.h"

namespace tarvik::cli {

// What the player reads at a glance after tarvik-cli massage.
struct MassageSummary {
    MassageOutcome outcome;
    std::int32_t seed = -1;
    std::string simulatorFolder;    // whose tables were read, and why when not the campaign's
    std::string missionFile;        // where the campaign went, or why it was not written
    std::string simulatorFile;      // the .bak a write left as it was; empty when none was
    std::string bytesAfterRecords;  // what became of them; empty when there were none
    std::string reportBefore;       // empty when none was asked for
    std::string reportAfter;
    std::string changes;
};

std::string FormatMassageSummary(const MassageSummary& summary);

}  // namespace tarvik::cli
