// Benchmark of the whole massage of the largest campaign.
#include <benchmark/benchmark.h>

#include "largest_campaign.h"
#include "massage/massage_sequence.h"
#include "support/discarding_sink.h"
#include "support/full_reference.h"

namespace tarvik::bench {
namespace {

// Times RunMassage alone: each iteration copies the untouched original and makes a new random
// sequence while the clock is paused, so no run starts from a campaign that an earlier run has
// massaged. The reference data and the sink are shared by all iterations.
void MassageOfLargestCampaign(benchmark::State& state) {
    const Campaign original = LargestCampaign();
    const ReferenceData reference = test::FullReference();
    test::DiscardingSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        Campaign campaign = original;
        SeededRandomSequence random;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunMassage(campaign, reference, random, sink));
    }
}
BENCHMARK(MassageOfLargestCampaign)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::bench
