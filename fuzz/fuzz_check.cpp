// The checks the fuzz targets share: the property macro, refusals, setup texts, bytes written back.
#include "fuzz_check.h"

#include <algorithm>
#include <vector>

#include "campaign/mission_file.h"

namespace tarvik::fuzz {

namespace {

// Stays false until RunLegalInputs sets it, so by default a refusal passes; one flag serves the
// whole process.
bool legalInputs = false;

}  // namespace

void RunLegalInputs(bool legal) {
    legalInputs = legal;
}

// Returns normally unless legal inputs are being run, so a target must still end its own run after
// calling this.
void Refused(const std::exception& refusal) {
    if (legalInputs) {
        std::fprintf(stderr, "a legal input was refused: %s\n", refusal.what());
        std::abort();
    }
}

// The size check has to come first: std::equal takes its length from written alone and would read
// past the end of a shorter bytes. Input left over after written is not compared.
void RequireWrittenAsRead(std::span<const std::uint8_t> bytes, const Campaign& campaign) {
    const std::vector<std::uint8_t> written = SerializeMissionFile(campaign);
    FUZZ_REQUIRE(written.size() <= bytes.size());
    FUZZ_REQUIRE(std::equal(written.begin(), written.end(), bytes.begin()));
}

// With number 12 and Brenlow.txt, the message must start "Error # 12 Brenlow.txt line " or "Error
// # 12 Brenlow.txt: ".
void RequireSetupRefusal(const SetupError& error, const std::string& fileName) {
    const int number = static_cast<int>(error.Number());
    FUZZ_REQUIRE(number > 0);
    const std::string opening = "Error # " + std::to_string(number) + " " + fileName;
    const std::string message = error.what();
    FUZZ_REQUIRE(message.starts_with(opening + " line ") || message.starts_with(opening + ": "));
}

// GroupCount is checked before the loop uses it to index SquadronGroups; rows beyond it are not
// looked at.
void RequireSetupWithinSizes(const SetupTables& tables) {
    FUZZ_REQUIRE(tables.GroupCount <= static_cast<int>(tables.SquadronGroups.size()));
    for (int group = 0; group < tables.GroupCount; ++group) {
        const SquadronGroup& row = tables.SquadronGroups[static_cast<std::size_t>(group)];
        FUZZ_REQUIRE(row.MemberCount <= static_cast<int>(row.Members.size()));
    }
}

}  // namespace tarvik::fuzz
