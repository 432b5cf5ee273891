// Benchmarks of the mission file: the largest campaign read, serialized and written to disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "campaign/mission_file.h"
#include "largest_campaign.h"

namespace tarvik::bench {
namespace {

void ParseLargestMissionFile(benchmark::State& state) {
    const auto bytes = SerializeMissionFile(LargestCampaign());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseMissionFile(bytes, "campgn01.mis", CampaignValues{}));
    }
    // Every pass parses the same bytes, so the total is passes times size, from which the library
    // reports a rate.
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

// The whole write as a player sees it: the bytes, the temporary file, the rename.
void WriteLargestCampaignToDisk(benchmark::State& state) {
    const Campaign campaign = LargestCampaign();
    // All passes write to this one path, so those after the first find the file already there. It
    // is removed once the loop ends.
    const auto file = std::filesystem::temp_directory_path() / "tarvik-bench-campgn01.mis";
    for (auto _ : state) {
        WriteCampaign(campaign, file);
    }
    std::filesystem::remove(file);
}
BENCHMARK(WriteLargestCampaignToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::bench
