#include <benchmark/benchmark.h>

#include "campaign/mission_file.h"
#include "largest_campaign.h"

namespace tarvik::bench {
namespace {

void ParseLargestMissionFile(benchmark::State& state) {
    const auto bytes = SerializeMissionFile(LargestCampaign());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseMissionFile(bytes, "campgn01.mis", CampaignValues{}));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ParseLargestMissionFile);

void SerializeLargestMissionFile(benchmark::State& state) {
    const Campaign campaign = LargestCampaign();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SerializeMissionFile(campaign));
    }
}
BENCHMARK(SerializeLargestMissionFile);

}  // namespace
}  // namespace tarvik::bench
