#include "massage/per_mission_pass.h"

#include "campaign/error.h"

namespace tarvik {

void MassageMission(Campaign&, std::int16_t, const ReferenceData&, RandomSequence&) {
    throw Error("the per-mission pass is not built yet");
}

}  // namespace tarvik
