// Benchmark of reading a companion file whose two lists are as long as the reader takes them.
#include <benchmark/benchmark.h>

#include "campaign/companion_file.h"
#include "support/campaign_bytes.h"

namespace tarvik::bench {
namespace {

// Both lists as long as the reader takes them, so the last value stands furthest out.
void ParseCompanionFileWithLongestLists(benchmark::State& state) {
    const auto bytes = test::CompanionFileBytes(kPeriodOrigin + 700, 0, 1, 1838, 2047);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseCompanionFile(bytes, "campgn01.dat"));
    }
}
BENCHMARK(ParseCompanionFileWithLongestLists);

}  // namespace
}  // namespace tarvik::bench
