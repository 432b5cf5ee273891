// The checks the fuzz targets share: the property macro, refusals, setup texts, bytes written back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

#include "campaign/campaign_records.h"
#include "reference/setup_error.h"
#include "reference/setup_tables.h"

// A property every input must keep; a breach is a finding, so the fuzzer stops on it.
#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace tarvik::fuzz {

// Whether the inputs run now are known to be legal (the seeds, as the ordinary builds run them):
// a refusal of one is then a finding. The fuzzer's own inputs may be refused.
void RunLegalInputs(bool legal);

// Told by a target of every input it refuses, with the refusal.
void Refused(const std::exception& refusal);

// A campaign read from bytes and written back unchanged gives those bytes again, up to the
// end of its last record.
void RequireWrittenAsRead(std::span<const std::uint8_t> bytes, const Campaign& campaign);

// A refused setup text says "Error # ", its number and a blank, then names the file, and the
// line unless the whole file is refused.
void RequireSetupRefusal(const SetupError& error, const std::string& fileName);

// Tables read from a setup text keep within their sizes: at most 101 group rows, each of at
// most 5 members.
void RequireSetupWithinSizes(const SetupTables& tables);

}  // namespace tarvik::fuzz
