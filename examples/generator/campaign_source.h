// The campaign source: a mission file and its companion file written from a text source.
#pragma once

#include <filesystem>

namespace tarvik::sample {

// Writes a campaign mission file and its companion data file (the mission file's name with
// "dat" in place of its last three characters) from a text source. The source holds the
// campaign values, then one "flight" block per flight, numbered by position:
//
//   date 2421334               the campaign date as a day number
//   no_offensive_patrols 0
//   front_direction 1
//   player 12                  PlayerFlightId
//   header_prefix 84 86 ...    the eight bytes that open the file
//   header_byte 7
//   flight 56 4 0 0            squadron, mission type, flight type, target
//   escorts 3                  optional: the flight this one escorts (EscortFlag 1)
//   planes 8 4                 4 planes of aircraft type 8 (repeat for mixed types)
//   pilots 191 180 181 182     optional: the pilots of the plane slots, in order
//   wp 11 9 2210000 1840000 64 action, formation, longitude, latitude, altitude
void WriteCampaignFiles(const std::filesystem::path& source,
                        const std::filesystem::path& missionFile);

}  // namespace tarvik::sample
