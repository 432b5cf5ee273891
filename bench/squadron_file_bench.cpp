// Benchmark of reading a full squadron.dat of 190 records.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "reference/squadron_file.h"
#include "reference/squadron_roster.h"
#include "support/squadron_bytes.h"

namespace tarvik::bench {
namespace {

// A full squadron.dat: 190 records, each with a few entries behind both counts.
void ParseFullSquadronFile(benchmark::State& state) {
    std::vector<test::StoredSquadron> squadrons;
    for (int id = 0; id < kRosterRecords; ++id) {
        squadrons.push_back({"Squadron " + std::to_string(id), id, 0, id % 5, id % 4, id % 3});
    }
    const auto bytes = test::SquadronBytes(squadrons);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseSquadronFile(bytes, "squadron.dat"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ParseFullSquadronFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::bench
