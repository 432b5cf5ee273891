// The formation choice: every waypoint's formation, for its action and the flight's size.
#include "massage/balancing/formation_choice.h"

#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

// Flight type 2 has formations of its own.
constexpr std::int32_t kFlightType2 = 2;

std::uint8_t AttackFormation(std::int32_t numAircraft, std::int32_t flightType,
                             std::int32_t target) {
    // Type 2 is settled before target is looked at, so target has no effect on it; 5 planes give
    // LowAltVic, 4 give LowAlt.
    if (flightType == kFlightType2) {
        return numAircraft > 4 ? formation::LowAltVic : formation::LowAlt;
    }
    // Targets below 6 except 4 come here, negative ones included; 11 planes still get LowAltVic
    // and 12 get EchelonLeft.
    if (target < 6 && target != 4) {
        return numAircraft <= 11 ? formation::LowAltVic : formation::EchelonLeft;
    }
    // Target 4 and targets from 6 up fly the attack in their enroute formation.
    return getBestFormationEnroute(numAircraft, flightType);
}

}  // namespace

std::uint8_t getBestFormationEnroute(std::int32_t numAircraft, std::int32_t flightType) {
    const bool type2 = flightType == kFlightType2;
    // Sizes 1 to 5 have an entry each; larger ones, and also 0 or less, fall through to the
    // arithmetic below.
    switch (numAircraft) {
        case 1:
            return formation::EchelonRight;
        case 2:
            return type2 ? formation::EchelonRight : formation::EchelonLeft;
        case 3:
            return formation::Vee;
        case 4:
            return type2 ? formation::Diamond : formation::EchelonLeft;
        case 5:
            return formation::Wedge;
        default:
            break;
    }
    // Widened to 64 bits so that n + 1 cannot overflow at the largest 32-bit count.
    const std::int64_t n = numAircraft;
    if (type2) {
        return n % 2 == 0 ? formation::Delta : formation::Vic;
    }
    // Sizes 8 and 11 give Javelin; 6, 7, 9, 10 and 12 give Javelin2.
    return (n + 1) % 3 == 0 ? formation::Javelin : formation::Javelin2;
}

std::uint8_t getBestFormationForAction(std::uint8_t action, std::int32_t numAircraft,
                                       std::int32_t flightType, std::int32_t target) {
    // Tested before the action, so a lone plane gets EchelonRight even for takeoff, landing or
    // escort.
    if (numAircraft == 1) {
        return formation::EchelonRight;
    }
    switch (action) {
        case waypoint_action::Ingress:
        case waypoint_action::Egress:
        case waypoint_action::Patrol:
        case waypoint_action::DefendBalloon:
        case waypoint_action::PatrolFront:
        case waypoint_action::Loiter:
        case waypoint_action::Rendevous:
        case waypoint_action::Navigate:
            return getBestFormationEnroute(numAircraft, flightType);
        case waypoint_action::Escort:
            return numAircraft >= 4 ? formation::EscortLarge : formation::EscortSmall;
        case waypoint_action::AttackTarget:
            return AttackFormation(numAircraft, flightType, target);
        case waypoint_action::Takeoff:
        case waypoint_action::Land:
            return formation::InTrail;
        default:
            return formation::EchelonLeft;
    }
}

void AdjustFormations(Campaign& campaign) {
    // Formations depend on the flight's size, so this must run after the last change to
    // NumAircraft; RunMassage calls it after the squadron budget and the staffing.
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        if (campaign.IsDropped(i)) {
            continue;
        }
        MissionRecord& mission = campaign.Missions[i];
        for (WaypointRecord& waypoint : mission.UsedWaypoints()) {
            waypoint.Formation = getBestFormationForAction(waypoint.Action, mission.NumAircraft(),
                                                           mission.FlightType(), mission.Target());
        }
    }
}

}  // namespace tarvik
