#include <benchmark/benchmark.h>

#include "largest_campaign.h"
#include "report/mission_report.h"
#include "support/full_reference.h"

namespace tarvik::bench {
namespace {

void ReportOfLargestCampaign(benchmark::State& state) {
    const Campaign campaign = LargestCampaign();
    const ReferenceData reference = testing::FullReference();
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
