#include "report/mission_report.h"

#include "campaign/error.h"

namespace tarvik {

std::string MissionReport(const Campaign&, const ReferenceData&) {
    throw Error("the mission report is not built yet");
}

void WriteMissionReport(const std::filesystem::path&, const Campaign&, const ReferenceData&) {
    throw Error("the mission report is not built yet");
}

}  // namespace tarvik
