// The display names of the campaign codes; a code the tables do not list is "Unknown".
#include "reference/campaign_codes.h"

#include <array>
#include <span>

namespace tarvik {
namespace {

// Turns numeric codes into display text by using each code as an index into a fixed table, and
// tells whether a code has an entry. The name functions share one bounds-checked lookup and the
// checks compare against the same table sizes, so both agree on which codes exist.
constexpr std::string_view kUnknown = "Unknown";

// An entry's position is its code: entry 12 must stay "Offensive Patrol" to match
// mission_type::OffensivePatrol. Inserting a name in the middle would shift the later ones.
constexpr std::array<std::string_view, 14> kMissionNames{
    "Bomb",           "Recon",           "Attack",           "Spotting",        "CAP",
    "Barrage Patrol", "Balloon Bust",    "Escort",           "Balloon Defense", "Infantry Defense",
    "Attack Support", "Barrage Support", "Offensive Patrol", "Lone Wolf"};

constexpr std::array<std::string_view, 15> kActionNames{
    "Ingress",        "Egress",         "Escort",       "Attack Target",
    "Patrol",         "Defend Balloon", "Patrol Front", "Defend Infantry",
    "Support Attack", "Loiter",         "rendevous",    "Takeoff",
    "Land",           "Recon",          "Navigate"};

constexpr std::array<std::string_view, 17> kFormationNames{
    "Echelon Right", "Echelon Left", "Vee",       "Diamond",  "Wedge",      "Delta",
    "Vic",           "Javelin",      "Javelin 2", "In Trail", "Wall",       "Low Alt",
    "Stinger",       "Fluid",        "Escort",    "Escort",   "Low alt Vic"};

// The parameter is 64 bits wide so that signed and unsigned codes both widen without loss. The
// negative test must precede the cast, which would turn -1 into a huge index.
std::string_view Lookup(std::span<const std::string_view> names, std::int64_t code) {
    if (code < 0 || code >= static_cast<std::int64_t>(names.size())) {
        return kUnknown;
    }
    return names[static_cast<std::size_t>(code)];
}

}  // namespace

std::string_view GetMissionName(std::int32_t missionType) {
    return Lookup(kMissionNames, missionType);
}

std::string_view GetWPAction(std::uint8_t action) {
    return Lookup(kActionNames, action);
}

std::string_view GetWPFormation(std::uint8_t formation) {
    return Lookup(kFormationNames, formation);
}

bool IsKnownMissionType(std::int32_t missionType) {
    return missionType >= 0 && missionType < static_cast<std::int32_t>(kMissionNames.size());
}

bool IsKnownWPAction(std::uint8_t action) {
    return action < kActionNames.size();
}

bool IsKnownWPFormation(std::uint8_t formation) {
    return formation < kFormationNames.size();
}

}  // namespace tarvik
