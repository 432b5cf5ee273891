#include <benchmark/benchmark.h>

#include "largest_campaign.h"
#include "massage/massage_sequence.h"

namespace tarvik::bench {
namespace {

class DiscardingSink final : public MessageSink {
  public:
    void Show(const std::string&) override {}
};

void MassageOfLargestCampaign(benchmark::State& state) {
    const Campaign original = LargestCampaign();
    const ReferenceData reference = BenchReference();
    DiscardingSink sink;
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
