// The campaign source: a mission file and its companion file written from a text source.
#include "campaign_source.h"

#include <array>
#include <map>
#include <vector>

#include "little_endian_bytes.h"
#include "source_line.h"

namespace tarvik::sample {
namespace {

// The mission file holds this many slots in each of a flight's three closing lists, however few
// planes fly; free slots are -1.
constexpr int kStoredPlaneSlots = 12;
constexpr int kMaxWaypoints = 31;
constexpr std::size_t kHeadSize = 216;

// A "wp" line fills the members by position, so their order here is the order of the words on that
// line.
struct Waypoint {
    std::int32_t action = 0;
    std::int32_t formation = 0;
    std::int32_t longitude = 0;
    std::int32_t latitude = 0;
    std::int32_t altitude = 0;
};

// There may be fewer pilots than planes but not more, and escortedFlight counts only while escorts
// is true.
struct Flight {
    std::int32_t squadron = 0;
    std::int32_t missionType = 0;
    std::int32_t flightType = 0;
    std::int32_t target = 0;
    bool escorts = false;
    std::int32_t escortedFlight = 0;
    std::vector<std::int32_t> planes;
    std::vector<std::int32_t> pilots;
    std::vector<Waypoint> waypoints;
};

// values takes the numbers given before the first flight, by keyword; headerPrefix stays zero
// unless the source sets it.
struct CampaignSource {
    std::map<std::string, std::int32_t> values;
    std::array<std::uint8_t, 8> headerPrefix{};
    std::vector<Flight> flights;
};

CampaignSource Parse(const std::filesystem::path& source) {
    CampaignSource campaign;
    for (const SourceLine& line : ReadSource(source)) {
        const std::string& key = line.words[0];
        // Fetched anew for each line, as adding a flight may move the ones before it. Null until
        // the first "flight" line, which tells the campaign's own keywords from those of a flight.
        Flight* flight = campaign.flights.empty() ? nullptr : &campaign.flights.back();
        if (key == "flight") {
            Flight added;
            added.squadron = Number(source, line, 1);
            added.missionType = Number(source, line, 2);
            added.flightType = Number(source, line, 3);
            added.target = Number(source, line, 4);
            campaign.flights.push_back(added);
        } else if (key == "header_prefix") {
            for (std::size_t i = 0; i < campaign.headerPrefix.size(); ++i) {
                campaign.headerPrefix[i] = static_cast<std::uint8_t>(Number(source, line, i + 1));
            }
        } else if (flight == nullptr) {
            campaign.values[key] = Number(source, line, 1);
        } else if (key == "escorts") {
            flight->escorts = true;
            flight->escortedFlight = Number(source, line, 1);
        } else if (key == "planes") {
            const std::int32_t count = Number(source, line, 2);
            // Checked before the cast, which would turn a negative count into a huge one. "planes
            // 7 4" adds the plane 7 four times, and further lines add to the same flight.
            if (count < 1 || count > kStoredPlaneSlots) {
                Fail(source, line, "a planes line adds 1 to 12 planes");
            }
            flight->planes.insert(flight->planes.end(), static_cast<std::size_t>(count),
                                  Number(source, line, 1));
        } else if (key == "pilots") {
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                flight->pilots.push_back(Number(source, line, i));
            }
        } else if (key == "wp") {
            flight->waypoints.push_back({Number(source, line, 1), Number(source, line, 2),
                                         Number(source, line, 3), Number(source, line, 4),
                                         Number(source, line, 5)});
        } else {
            Fail(source, line, "\"" + key + "\" is not a keyword of a flight");
        }
        // Looked up again because this line may have added a flight. Checking after each line
        // makes their order matter: pilots have to follow the planes they fly, since two pilots
        // after no planes already exceed the limit.
        const Flight* last = campaign.flights.empty() ? nullptr : &campaign.flights.back();
        if (last != nullptr &&
            (last->planes.size() > kStoredPlaneSlots || last->pilots.size() > last->planes.size() ||
             last->waypoints.size() > kMaxWaypoints)) {
            Fail(source, line, "a flight holds at most 12 planes, a pilot each, and 31 waypoints");
        }
    }
    return campaign;
}

std::int32_t Value(const CampaignSource& campaign, const std::string& key) {
    const auto found = campaign.values.find(key);
    return found == campaign.values.end() ? 0 : found->second;
}

// The bytes Tarvik does not interpret still get values, different per flight and waypoint,
// so that a program that loses them shows it.
void AppendWaypoint(LittleEndianBytes& out, const Waypoint& waypoint, std::int32_t serial,
                    std::int32_t position) {
    // The order of these calls is the layout of the record, 46 bytes with four to an Int32 and two
    // to an Int16. The altitude division drops the remainder: 10000 is stored as 312, which reads
    // back as 9984.
    out.Int32(serial).Int32(position).Int32(0);
    out.Int32(waypoint.longitude).Int32(waypoint.latitude);
    out.Int32(160);  // speed
    out.Byte(0).Byte(1).Byte(0).Byte(0).Byte(static_cast<std::uint8_t>(serial));
    // The altitude in steps of 32 in the low half of the word; the high half holds a flag.
    out.Int16(static_cast<std::int16_t>(waypoint.altitude / 32)).Int16(3);
    out.Byte(0).Byte(0).Byte(1);
    out.Int32(-1);
    out.Byte(static_cast<std::uint8_t>(waypoint.formation));
    out.Byte(static_cast<std::uint8_t>(waypoint.action));
    out.Int32(waypoint.action == 9 ? 10 : 0);  // a loiter time
}

void AppendFlight(LittleEndianBytes& out, const Flight& flight, std::int32_t position) {
    const std::size_t start = out.Size();
    // Lays down the whole head first, so that the PutInt32 calls below have bytes to overwrite.
    // The pattern differs per flight: at offset 8, which no field covers, the first flight has 248
    // and the second 265 % 251 = 14.
    for (std::size_t i = 0; i < kHeadSize; ++i) {
        out.Byte(
            static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(position) * 17) % 251));
    }
    out.PutInt32(start + 0, position);
    out.PutInt32(start + 4, flight.squadron);
    out.PutInt32(start + 12, flight.flightType);
    out.PutInt32(start + 20, flight.missionType);
    out.PutInt32(start + 28, static_cast<std::int32_t>(flight.planes.size()));
    out.PutInt32(start + 180, flight.target);
    out.PutInt32(start + 192, static_cast<std::int32_t>(flight.waypoints.size()));
    out.PutInt32(start + 204, flight.escorts ? 1 : 0);
    // The number is in the file only when the flag at 204 is set, so a reader has to look at the
    // flag before it can find the waypoints.
    if (flight.escorts) {
        out.Int32(flight.escortedFlight);
    }
    std::int32_t serial = 0;
    for (const Waypoint& waypoint : flight.waypoints) {
        AppendWaypoint(out, waypoint, serial++, position);
    }
    out.Int32(position * 10);
    // A flight of four planes and two pilots gets four plane numbers and eight -1, two pilots and
    // ten -1, then skins 1 to 4 and eight -1.
    for (int slot = 0; slot < kStoredPlaneSlots; ++slot) {
        out.Int32(slot < static_cast<int>(flight.planes.size()) ? flight.planes[slot] : -1);
    }
    for (int slot = 0; slot < kStoredPlaneSlots; ++slot) {
        out.Int32(slot < static_cast<int>(flight.pilots.size()) ? flight.pilots[slot] : -1);
    }
    for (int slot = 0; slot < kStoredPlaneSlots; ++slot) {
        out.Int32(slot < static_cast<int>(flight.planes.size()) ? slot + 1 : -1);  // skin
    }
}

// The companion file: the date at 3200, the Offensive Patrol switch at 3216, two lists whose
// counts stand at 3343 and after the first list, and the front direction 29 bytes after the
// second list.
std::vector<std::uint8_t> CompanionBytes(const CampaignSource& campaign) {
    constexpr std::int32_t kFirstListEntries = 2;
    constexpr std::int32_t kSecondListEntries = 3;
    LittleEndianBytes out;
    // The title is 22 characters long, so the fill brings the file to 3600 bytes; the numbers
    // below are written into that space and must not reach past its end.
    out.Text("Tarvik sample campaign").Fill(3600 - 22, 0);
    out.PutInt32(3200, Value(campaign, "date"));
    out.PutInt16(3216, static_cast<std::int16_t>(Value(campaign, "no_offensive_patrols")));
    // The first list, 2 entries of 16 bytes, ends at 3343 + 4 + 32 = 3379, where the second count
    // stands; the second ends at 3379 + 4 + 48 = 3431, which puts the front direction at 3460.
    std::size_t offset = 3343;
    for (const std::int32_t entries : {kFirstListEntries, kSecondListEntries}) {
        out.PutInt32(offset, entries);
        offset += 4;
        for (std::int32_t entry = 0; entry < entries; ++entry, offset += 16) {
            out.PutInt32(offset, entry + 1);
            out.PutInt32(offset + 4, 2000000 + entry * 100000);
            out.PutInt32(offset + 8, 1800000);
            out.PutInt32(offset + 12, -1);
        }
    }
    out.PutInt32(offset + 29, Value(campaign, "front_direction"));
    return out.Bytes();
}

}  // namespace

void WriteCampaignFiles(const std::filesystem::path& source,
                        const std::filesystem::path& missionFile) {
    const CampaignSource campaign = Parse(source);
    LittleEndianBytes out;
    for (const std::uint8_t byte : campaign.headerPrefix) {
        out.Byte(byte);
    }
    // With the eight bytes of the prefix the header takes 17 bytes. The number of flights closes
    // it, as the flights follow without an end mark.
    out.Int32(Value(campaign, "player"));
    out.Byte(static_cast<std::uint8_t>(Value(campaign, "header_byte")));
    out.Int32(static_cast<std::int32_t>(campaign.flights.size()));
    for (std::size_t position = 0; position < campaign.flights.size(); ++position) {
        AppendFlight(out, campaign.flights[position], static_cast<std::int32_t>(position));
    }
    WriteFile(missionFile, out.Bytes());

    std::string companion = missionFile.string();
    // Replaces the last three characters, "x.mis" becoming "x.dat", so the mission file's name
    // needs an extension of three letters.
    companion.replace(companion.size() - 3, 3, "dat");
    WriteFile(companion, CompanionBytes(campaign));
}

}  // namespace tarvik::sample
