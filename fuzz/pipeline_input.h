// The input of the pipeline's fuzz target: the seed, the companion values and four files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "campaign/campaign_records.h"

namespace tarvik::fuzz {

// One input of the pipeline target, split so that the reference files vary together with the
// campaign. Layout: the massage's seed (4 bytes), CampaignDate (4), FrontDirection (2) and
// NoOffensivePatrols (2), then Tarvik.ini, Brenlow.txt and squadron.dat, each behind a 4-byte
// length, then the mission file up to the end. All numbers little-endian; a length beyond the
// bytes left takes what is left.
struct PipelineInput {
    std::uint32_t seed = 0;
    CampaignValues values;  // CampaignPeriod follows from CampaignDate
    std::span<const std::uint8_t> setupFile;
    std::span<const std::uint8_t> missionParameterFile;
    std::span<const std::uint8_t> squadronFile;
    std::span<const std::uint8_t> missionFile;
};

// The parts of an input; nothing when it is too short for the seed and the values.
std::optional<PipelineInput> SplitPipelineInput(std::span<const std::uint8_t> bytes);

// The bytes that split into these parts.
std::vector<std::uint8_t> JoinPipelineInput(const PipelineInput& input);

}  // namespace tarvik::fuzz
