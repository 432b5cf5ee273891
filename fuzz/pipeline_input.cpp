// The input of the pipeline's fuzz target, split into its parts and joined from them.
#include "pipeline_input.h"

#include <algorithm>

#include "campaign/byte_packing.h"
#include "campaign/companion_file.h"

namespace tarvik::fuzz {
namespace {

// Turns one flat fuzz input into the pieces a pipeline run needs, and such pieces back into bytes.
// Splitting reads the fixed 12-byte head first, then hands a shrinking span from one TakePart call
// to the next, so the order of those calls is the layout. The four files stay views into the
// caller's bytes, which must outlive the PipelineInput; joining copies them.
constexpr std::size_t kValuesSize = 12;  // the seed and the companion values
constexpr std::size_t kLengthSize = 4;

// Takes one length-prefixed part off the front of rest.
std::span<const std::uint8_t> TakePart(std::span<const std::uint8_t>& rest) {
    // Up to three left-over bytes cannot hold a length; emptying rest leaves the later parts and
    // the mission file empty too.
    if (rest.size() < kLengthSize) {
        rest = {};
        return {};
    }
    // Taken as unsigned, a length of FF FF FF FF is huge rather than negative, and the min below
    // cuts it to the bytes left.
    const auto length = static_cast<std::uint32_t>(LoadInt32(rest, 0));
    rest = rest.subspan(kLengthSize);
    const std::size_t taken = std::min<std::size_t>(length, rest.size());
    const auto part = rest.first(taken);
    rest = rest.subspan(taken);
    return part;
}

void AppendInt(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void AppendPart(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> part) {
    AppendInt(out, static_cast<std::uint32_t>(part.size()), kLengthSize);
    out.insert(out.end(), part.begin(), part.end());
}

}  // namespace

std::optional<PipelineInput> SplitPipelineInput(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kValuesSize) {
        return std::nullopt;
    }
    PipelineInput input;
    input.seed = static_cast<std::uint32_t>(LoadInt32(bytes, 0));
    input.values.CampaignDate = LoadInt32(bytes, 4);
    // Derived rather than read, so no input can pair a date with a foreign period;
    // JoinPipelineInput accordingly writes no period.
    input.values.CampaignPeriod = CampaignPeriodFor(input.values.CampaignDate);
    input.values.FrontDirection = LoadInt16(bytes, 8);
    input.values.NoOffensivePatrols = LoadInt16(bytes, 10);
    std::span<const std::uint8_t> rest = bytes.subspan(kValuesSize);
    input.setupFile = TakePart(rest);
    input.missionParameterFile = TakePart(rest);
    input.squadronFile = TakePart(rest);
    input.missionFile = rest;
    return input;
}

std::vector<std::uint8_t> JoinPipelineInput(const PipelineInput& input) {
    std::vector<std::uint8_t> out;
    AppendInt(out, input.seed, 4);
    AppendInt(out, static_cast<std::uint32_t>(input.values.CampaignDate), 4);
    AppendInt(out, static_cast<std::uint16_t>(input.values.FrontDirection), 2);
    AppendInt(out, static_cast<std::uint16_t>(input.values.NoOffensivePatrols), 2);
    AppendPart(out, input.setupFile);
    AppendPart(out, input.missionParameterFile);
    AppendPart(out, input.squadronFile);
    out.insert(out.end(), input.missionFile.begin(), input.missionFile.end());
    return out;
}

}  // namespace tarvik::fuzz
