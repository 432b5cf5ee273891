#include <benchmark/benchmark.h>

#include "largest_campaign.h"
#include "report/mission_report.h"

namespace tarvik::bench {
namespace {

constexpr int kAircraftNames = 43;

// Names for every plane type and squadron the largest campaign flies.
ReferenceData FullReference() {
    ReferenceData reference;
    for (int type = 0; type < kAircraftNames; ++type) {
        reference.Setup.AircraftTable[static_cast<std::size_t>(type)].AircraftName =
            "Aircraft type " + std::to_string(type);
    }
    std::vector<SquadronSlot> slots;
    for (int id = 0; id < kRosterRecords; ++id) {
        slots.push_back({static_cast<std::int16_t>(id), 0, static_cast<std::int16_t>(id % 4),
                         "Squadron number " + std::to_string(id)});
    }
    reference.Roster = SquadronRoster(std::move(slots));
    return reference;
}

void ReportOfLargestCampaign(benchmark::State& state) {
    const Campaign campaign = LargestCampaign();
    const ReferenceData reference = FullReference();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string report = MissionReport(campaign, reference);
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ReportOfLargestCampaign)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::bench
