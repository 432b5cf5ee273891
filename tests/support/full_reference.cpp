// The full reference data: the hand-written setup texts read, and a roster of 190 squadrons.
#include "support/full_reference.h"

#include <string>
#include <utility>
#include <vector>

#include "reference/setup_file.h"
#include "support/setup_texts.h"

namespace tarvik::test {

ReferenceData FullReference() {
    ReferenceData reference;
    ParseSetupFile(SetupText(), "Tarvik.ini", reference.setup);
    ParseMissionParameterFile(MissionParameterText(), "Brenlow.txt", reference.setup);
    std::vector<SquadronSlot> slots;
    for (std::int16_t id = 0; id < kRosterRecords; ++id) {
        slots.push_back(
            {id, 0, static_cast<std::int16_t>(id % 5), "Squadron " + std::to_string(id)});
    }
    reference.roster = SquadronRoster(std::move(slots));
    return reference;
}

}  // namespace tarvik::test
