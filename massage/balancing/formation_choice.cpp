/*
 * Picks the formation of each waypoint from its action first, then from the flight's size, flight
 * type and target. Travel and patrol actions go to the en-route choice, and attacks go to a choice
 * of their own that falls back on the en-route one for some targets. The old formation is never
 * read, so the pass can be repeated, but it has to follow the steps that change plane counts or
 * its choices go stale.
 */
#include "massage/balancing/formation_choice.h"

#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

// Flight type 2 has formations of its own.
constexpr std::int32_t kFlightType2 = 2;

std::uint8_t AttackFormation(std::int32_t NumAircraft, std::int32_t FlightType,
                             std::int32_t Target) {
    // Tested first, so the target plays no part for this flight type: 4 planes give LowAlt and 5
    // give LowAltVic.
    if (FlightType == kFlightType2) {
        return NumAircraft > 4 ? formation::LowAltVic : formation::LowAlt;
    }
    // Covers targets 0 to 3 and 5, and negative values too. Target 4 and those from 6 up take the
    // en-route formation instead, so 3 planes against target 4 fly Vee.
    if (Target < 6 && Target != 4) {
        return NumAircraft <= 11 ? formation::LowAltVic : formation::EchelonLeft;
    }
    return getBestFormationEnroute(NumAircraft, FlightType);
}

}  // namespace

std::uint8_t getBestFormationEnroute(std::int32_t NumAircraft, std::int32_t FlightType) {
    const bool type2 = FlightType == kFlightType2;
    switch (NumAircraft) {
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
    // Sizes of 6 and more get here, and so do 0 and below. The wider type keeps n + 1 from
    // overflowing at the largest 32-bit value.
    const std::int64_t n = NumAircraft;
    if (type2) {
        return n % 2 == 0 ? formation::Delta : formation::Vic;
    }
    // Sizes 8 and 11 give Javelin, as 9 and 12 divide by 3; sizes 6, 7, 9 and 10 give Javelin2.
    return (n + 1) % 3 == 0 ? formation::Javelin : formation::Javelin2;
}

std::uint8_t getBestFormationForAction(std::uint8_t Action, std::int32_t NumAircraft,
                                       std::int32_t FlightType, std::int32_t Target) {
    // Comes ahead of the action, so a lone plane gets EchelonRight even for takeoff, landing and
    // escort.
    if (NumAircraft == 1) {
        return formation::EchelonRight;
    }
    switch (Action) {
        case waypoint_action::Ingress:
        case waypoint_action::Egress:
        case waypoint_action::Patrol:
        case waypoint_action::DefendBalloon:
        case waypoint_action::PatrolFront:
        case waypoint_action::Loiter:
        case waypoint_action::Rendevous:
        case waypoint_action::Navigate:
            return getBestFormationEnroute(NumAircraft, FlightType);
        case waypoint_action::Escort:
            return NumAircraft >= 4 ? formation::EscortLarge : formation::EscortSmall;
        case waypoint_action::AttackTarget:
            return AttackFormation(NumAircraft, FlightType, Target);
        case waypoint_action::Takeoff:
        case waypoint_action::Land:
            return formation::InTrail;
        default:
            return formation::EchelonLeft;
    }
}

void AdjustFormations(Campaign& campaign) {
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        if (campaign.IsDropped(i)) {
            continue;
        }
        MissionRecord& mission = campaign.Missions[i];
        for (WaypointRecord& waypoint : mission.UsedWaypoints()) {
            // NumAircraft is the stored count, not the number of occupied plane slots, so whoever
            // changes the slots must keep that count in step.
            waypoint.Formation = getBestFormationForAction(waypoint.Action, mission.NumAircraft(),
                                                           mission.FlightType(), mission.Target());
        }
    }
}

}  // namespace tarvik
