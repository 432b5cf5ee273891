// Benchmark of the mission report of the largest campaign, its formatting alone.
#include <benchmark/benchmark.h>

#include "largest_campaign.h"
#include "report/mission_report.h"
#include "support/full_reference.h"

namespace tarvik::bench {
namespace {

// Counts the bytes and lets them go, so that only the formatting is timed.
class CountingOutput final : public TextOutput {
  public:
    void Write(std::string_view piece) override {
        benchmark::DoNotOptimize(piece.data());
        bytes += piece.size();
    }
    std::size_t bytes = 0;
};

void ReportOfLargestCampaign(benchmark::State& state) {
    const Campaign campaign = LargestCampaign();
    const ReferenceData reference = test::FullReference();
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingOutput output;
        WriteMissionReport(output, campaign, reference);
        bytes = output.bytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ReportOfLargestCampaign)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::bench
