#include "report/campaign_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "massage/balancing/escort_check.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

using std::to_string;

class CampaignChecker {
  public:
    CampaignChecker(const Campaign& campaign, const ReferenceData& reference)
        : campaign_(campaign), reference_(reference) {}

    std::vector<std::string> Problems() {
        if (!FlightExists(campaign_.PlayerFlightId)) {
            problems_.push_back("PlayerFlightId " + to_string(campaign_.PlayerFlightId) +
                                " names no flight");
        }
        for (std::size_t slot = 0; slot < campaign_.Missions.size(); ++slot) {
            if (!campaign_.IsDropped(slot)) {
                CheckFlight(slot, campaign_.Missions[slot]);
            }
        }
        // The massage's own comparison of escorts with rendevous waypoints.
        for (std::string& message : EscortCheckMessages(campaign_)) {
            problems_.push_back(std::move(message));
        }
        return std::move(problems_);
    }

  private:
    bool FlightExists(std::int32_t flightId) const {
        for (std::size_t slot = 0; slot < campaign_.Missions.size(); ++slot) {
            if (!campaign_.IsDropped(slot) && campaign_.Missions[slot].FlightId() == flightId) {
                return true;
            }
        }
        return false;
    }

    void CheckFlight(std::size_t slot, const MissionRecord& mission) {
        const std::string flight = "Flight " + to_string(mission.FlightId());
        if (mission.FlightId() != static_cast<std::int32_t>(slot)) {
            problems_.push_back(flight + " is at position " + to_string(slot) +
                                "; flights must be numbered by their position");
        }
        if (mission.HasEscortedFlightId() && !FlightExists(mission.EscortedFlightId)) {
            problems_.push_back(flight + " escorts flight " + to_string(mission.EscortedFlightId) +
                                ", which does not exist");
        }
        if (mission.MissionType() == mission_type::Escort && !mission.HasEscortedFlightId()) {
            problems_.push_back(flight + " is an Escort mission that names no escorted flight");
        }
        if (!IsKnownMissionType(mission.MissionType())) {
            problems_.push_back(flight + ": mission type " + to_string(mission.MissionType()) +
                                " is not a known code");
        }
        CheckPlanes(flight, mission);
        CheckWaypoints(flight, mission);
    }

    void CheckPlanes(const std::string& flight, const MissionRecord& mission) {
        const auto rows = static_cast<std::int32_t>(reference_.Setup.AircraftTable.size());
        for (int slot = 0; slot < kStoredPlaneSlots; ++slot) {
            const std::int32_t type = mission.PlaneTypes[slot];
            if (type != kEmptySlot && (type < 0 || type >= rows)) {
                problems_.push_back(flight + ", plane " + to_string(slot + 1) + ": aircraft type " +
                                    to_string(type) + " is not in the aircraft table");
            }
        }
    }

    void CheckWaypoints(const std::string& flight, const MissionRecord& mission) {
        const int count = std::clamp(mission.WaypointCount(), 0, kMaxWaypoints);
        for (int index = 0; index < count; ++index) {
            const WaypointRecord& waypoint = mission.Waypoints[index];
            const std::string where = flight + ", waypoint " + to_string(index + 1);
            if (!IsKnownWPAction(waypoint.Action)) {
                problems_.push_back(where + ": action " + to_string(waypoint.Action) +
                                    " is not a known code");
            }
            if (!IsKnownWPFormation(waypoint.Formation)) {
                problems_.push_back(where + ": formation " + to_string(waypoint.Formation) +
                                    " is not a known code");
            }
        }
    }

    const Campaign& campaign_;
    const ReferenceData& reference_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CampaignProblems(const Campaign& campaign,
                                          const ReferenceData& reference) {
    return CampaignChecker(campaign, reference).Problems();
}

}  // namespace tarvik
