// The campaign check: every consistency problem a player should know of, in the player's words.
#include "report/campaign_check.h"

#include <cstddef>
#include <cstdint>
#include <map>

#include "massage/balancing/escort_check.h"
#include "massage/balancing/mission_lookup.h"
#include "massage/balancing/player_squadron_staffing.h"
#include "reference/campaign_codes.h"
#include "report/counted.h"

namespace tarvik {
namespace {

using std::to_string;

// "waypoint 2", "waypoints 2, 5".
std::string WaypointNumbers(const std::vector<int>& numbers) {
    // The caller passes at least one number, since a rendezvous_ entry is created only when a
    // waypoint is added to it.
    std::string text = numbers.size() == 1 ? "waypoint " : "waypoints ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i == 0 ? "" : ", ") + to_string(numbers[i]);
    }
    return text;
}

// Collects problems in one pass over the flights. The constructor indexes the escort links by
// flight first, because a flight's check needs escorts and waypoints that may belong to flights
// later in the list.
class CampaignChecker {
  public:
    // The escorts and rendevous waypoints are those the massage's own escort check compares.
    CampaignChecker(const Campaign& campaign, const ReferenceData& reference)
        : campaign_(campaign), reference_(reference) {
        const EscortLinks links = CollectEscortLinks(campaign_);
        for (const std::int32_t escorted : links.escorted) {
            // A new entry starts at 0, and a flight named by three escorts ends at 3.
            ++escorts_[escorted];
        }
        for (const EscortLinks::Rendezvous& meeting : links.rendezvous) {
            rendezvous_[meeting.flightId].push_back(meeting.waypoint);
        }
    }

    // Puts the player's flight first, then the flights in slot order. It empties problems_ into
    // the result, so it is meant to be called once on each checker.
    std::vector<std::string> Problems() {
        if (!FlightExists(campaign_.PlayerFlightId)) {
            problems_.push_back("PlayerFlightId " + to_string(campaign_.PlayerFlightId) +
                                " names no flight");
        } else if (PlayerSquadronLacksPilots(campaign_)) {
            // PlayerSquadron is dereferenced only in this branch, after FlightExists has found the
            // player's flight.
            problems_.push_back("Flight " + to_string(campaign_.PlayerFlightId) +
                                " is the player's flight, but no flight of its squadron " +
                                to_string(*PlayerSquadron(campaign_)) +
                                " has a pilot; the massage leaves the player's planes as they are");
        }
        for (std::size_t slot = 0; slot < campaign_.Missions.size(); ++slot) {
            if (!campaign_.IsDropped(slot)) {
                CheckFlight(slot, campaign_.Missions[slot]);
            }
        }
        // A member is not moved from by a plain return, which would copy the list.
        return std::move(problems_);
    }

  private:
    // Searches by FlightId and not by position, because the two can differ, which CheckFlight
    // reports. A dropped flight counts as missing.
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
        // The slot counts dropped missions too. A flight numbered 7 in slot 6 is reported, even if
        // a dropped slot before it is the reason.
        if (mission.FlightId() != static_cast<std::int32_t>(slot)) {
            problems_.push_back(flight + " is at position " + to_string(slot) +
                                "; flights must be numbered by their position");
        }
        CheckSquadron(flight, mission.SquadronId());
        if (!IsKnownMissionType(mission.MissionType())) {
            problems_.push_back(flight + ": mission type " + to_string(mission.MissionType()) +
                                " is not a known code");
        }
        CheckEscort(flight, mission);
        CheckRendezvous(flight, mission);
        CheckPlanes(flight, mission);
        CheckWaypoints(flight, mission);
    }

    // The flight size check scales a fighter flight by its nation's column of the setup tables.
    void CheckSquadron(const std::string& flight, std::int32_t squadronId) {
        const SquadronRoster& roster = reference_.roster;
        const std::string squadron = flight + ": squadron " + to_string(squadronId);
        // Must come before the plain "not in" test, which would also be true here and would hide
        // that the file does hold the squadron. An id found both among the first 190 records and
        // after them is no problem.
        if (roster.StandsAfterRead(squadronId) && !roster.Lists(squadronId)) {
            problems_.push_back(squadron + " stands in " + kSquadronFileName + " after its first " +
                                to_string(kRosterRecords) +
                                " records, and Tarvik reads only those");
            return;
        }
        if (!roster.Lists(squadronId)) {
            problems_.push_back(squadron + " is not in " + kSquadronFileName);
            return;
        }
        const std::int16_t nation = roster.NationOrZero(squadronId);
        // Nation 4 passes, as the tables have a column for it; 5 and negative values are reported.
        if (nation < 0 || nation >= kNations) {
            problems_.push_back(squadron + " is of nation " + to_string(nation) + " in " +
                                kSquadronFileName + ", but Tarvik knows nations 0 to " +
                                to_string(kNations - 1) +
                                " only (the massage gives its fighter flights 2 planes)");
        }
    }

    // Looks at the link from the escort's side, and CheckRendezvous from the escorted flight's
    // side. At most one problem is reported for each flight.
    void CheckEscort(const std::string& flight, const MissionRecord& mission) {
        const bool isEscort = mission.MissionType() == mission_type::Escort;
        const std::string escorted = "flight " + to_string(mission.EscortedFlightId);
        if (isEscort && !mission.HasEscortedFlightId()) {
            // The massage counts it all the same, as an escort of the flight its record names.
            problems_.push_back(flight + " is an Escort mission that names no escorted flight (" +
                                "the massage takes it for an escort of " + escorted + ")");
            return;
        }
        // A flight of another type that names no escorted flight has nothing to check. One that
        // does name a flight goes on to the existence test, but not to the one for a waypoint.
        if (!mission.HasEscortedFlightId()) {
            return;
        }
        if (!FlightExists(mission.EscortedFlightId)) {
            problems_.push_back(flight + " escorts " + escorted + ", which does not exist");
        } else if (isEscort && !rendezvous_.contains(mission.EscortedFlightId)) {
            problems_.push_back(flight + " escorts " + escorted + ", but " + escorted +
                                " has no rendevous waypoint to meet it at");
        }
    }

    // Compares how many waypoints the flight has for meeting escorts with how many escorts name
    // it. Waypoints 2 and 5 with one escort are reported; with two escorts they are not.
    void CheckRendezvous(const std::string& flight, const MissionRecord& mission) {
        const auto waypoints = rendezvous_.find(mission.FlightId());
        // A flight without such waypoints is passed over here even if it has escorts, because
        // CheckEscort reports that case at the Escort mission.
        if (waypoints == rendezvous_.end()) {
            return;
        }
        const std::size_t meetings = waypoints->second.size();
        const auto escorts = escorts_.find(mission.FlightId());
        // A flight that no escort names has no entry in escorts_, which counts as 0.
        const std::size_t escortCount = escorts == escorts_.end() ? 0 : escorts->second;
        if (escortCount == meetings) {
            return;
        }
        problems_.push_back(flight + " has " + Counted(meetings, "rendevous waypoint") + " (" +
                            WaypointNumbers(waypoints->second) + "), but " +
                            (escortCount == 0
                                 ? "no flight escorts it"
                                 : Counted(escortCount, "flight") +
                                       (escortCount == 1 ? " escorts it" : " escort it")));
    }

    void CheckPlanes(const std::string& flight, const MissionRecord& mission) {
        // Only the first slot is reported when empty; the loop below passes over empty slots, so
        // the same slot is not named twice.
        if (mission.PlaneTypes[0] == kEmptySlot) {
            problems_.push_back(flight +
                                ", plane 1: the slot is empty; the massage takes the flight's "
                                "aircraft from it, so it may write planes without an aircraft");
        }
        for (int slot = 0; slot < kStoredPlaneSlots; ++slot) {
            const std::int32_t type = mission.PlaneTypes[slot];
            // The limit is the 43 rows the file fills, not the 51 in AircraftTable: type 42 is
            // accepted, and 43 is reported although a lookup would answer it with a zero row.
            if (type != kEmptySlot && (type < 0 || type >= kAircraftRowsInFile)) {
                problems_.push_back(flight + ", plane " + to_string(slot + 1) + ": aircraft type " +
                                    to_string(type) + " has no row in " +
                                    kMissionParameterFileName);
            }
        }
    }

    void CheckWaypoints(const std::string& flight, const MissionRecord& mission) {
        const auto waypoints = mission.UsedWaypoints();
        for (std::size_t index = 0; index < waypoints.size(); ++index) {
            const WaypointRecord& waypoint = waypoints[index];
            // Waypoints are numbered from 1 in messages, so index 0 is waypoint 1.
            const std::string where = flight + ", waypoint " + to_string(index + 1);
            // Action and formation are tested separately, so one waypoint can give two problems.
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

    // Held by reference, so the campaign and the reference data must outlive the checker.
    const Campaign& campaign_;
    const ReferenceData& reference_;
    // By FlightId: the escorts that name the flight, and its rendevous waypoints' numbers.
    std::map<std::int32_t, std::size_t> escorts_;
    std::map<std::int32_t, std::vector<int>> rendezvous_;
    std::vector<std::string> problems_;
};

}  // namespace

// An empty result means that no check found a problem. The checker is a temporary that lives until
// the list has been moved out of it.
std::vector<std::string> CampaignProblems(const Campaign& campaign,
                                          const ReferenceData& reference) {
    return CampaignChecker(campaign, reference).Problems();
}

}  // namespace tarvik
