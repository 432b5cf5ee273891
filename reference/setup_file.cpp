// The readers of Tarvik.ini and Brenlow.txt, item by item in the order of their layouts.
#include "reference/setup_file.h"

#include <array>
#include <filesystem>
#include <string>

#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"
#include "reference/item_reader.h"
#include "reference/setup_error.h"
#include "reference/setup_tables.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// A setup text is a few kilobytes; a file beyond this is no setup text.
constexpr std::uint64_t kLargestText = 1 << 20;

// The row counts are those of the file's layout, not of the arrays: PeriodTable has 8 rows and the
// two mission-type tables have 21, so period row 7 and mission-type rows 14 to 20 keep their
// zeros. A count must stay within the array it fills, because the loops index without a bounds
// check.
constexpr int kPeriodRows = 7;
constexpr int kMissionTypeRows = 14;
constexpr int kNationsInFile = 4;
// NationValues and GroupOdds have five places each, so index 4 is never filled from the file and
// stays 0.
constexpr int kGroupKindsInFile = 4;
// Must not exceed the length of SquadronGroup::Members, which is also 5.
constexpr int kMaxMembers = 5;
constexpr std::array<int, 5> kRetypeClasses{3, 4, 5, 6, 8};

std::string Of(const std::string& field, const std::string& row) {
    return field + " of " + row;
}

// For("Odds", "nation", 2, "patrol row 3") gives "Odds for nation 2 of patrol row 3".
std::string For(const char* field, const char* kind, int index, const std::string& row) {
    return std::string(field) + " for " + kind + " " + std::to_string(index) + " of " + row;
}

// The path is declared outside the try so that the handler can still see how far the lookup got.
// If FindIgnoringCase throws, it is empty and OpenFailure answers FileUnreadable; if the lookup
// gave a name that does not exist, the answer is FileMissing.
ItemReader OpenItems(const fs::path& name) {
    fs::path path;  // empty while no one file answers to the name
    try {
        path = FindIgnoringCase(name);
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path, kLargestText);
        return ItemReader(std::string(bytes.begin(), bytes.end()), DisplayName(path));
    } catch (const FileError& error) {
        throw OpenFailure(path, error);
    }
}

// For the sections with two headings; the period rows and the aircraft rows have one and pass it
// themselves.
void ReadTwoHeadings(ItemReader& in) {
    in.Heading("the first heading");
    in.Heading("the second heading");
}

void ReadPeriodRows(ItemReader& in, SetupTables& tables) {
    in.BeginSection("the period rows");
    in.Heading("the heading");
    for (int period = 0; period < kPeriodRows; ++period) {
        PeriodRow& row = tables.PeriodTable[static_cast<std::size_t>(period)];
        const std::string name = "period row " + std::to_string(period);
        in.BeginRow(name);
        row.Label = in.Text(Of("Label", name));
        // The factors for nations 0 to 3 stand between the label and DropOdds, so this loop cannot
        // be moved without reading the wrong items.
        for (int nation = 0; nation < kNationsInFile; ++nation) {
            row.FlightSizeFactor[static_cast<std::size_t>(nation)] =
                in.Double(For("FlightSizeFactor", "nation", nation, name));
        }
        row.DropOdds = in.Double(Of("DropOdds", name));
        for (int kind = 0; kind < kGroupKindsInFile; ++kind) {
            row.GroupOdds[static_cast<std::size_t>(kind)] =
                in.Double(For("GroupOdds", "kind", kind, name));
        }
    }
}

void ReadRetypeRows(ItemReader& in, SetupTables& tables) {
    in.BeginSection("the retype rows");
    ReadTwoHeadings(in);
    // The index is the row's place in RetypeOdds, not the aircraft class: class 3 is at 0, and
    // class 8 is at 4 because class 7 has no row.
    for (std::size_t index = 0; index < kRetypeClasses.size(); ++index) {
        RetypeRow& row = tables.RetypeOdds[index];
        const std::string name =
            "the retype row for class " + std::to_string(kRetypeClasses[index]);
        in.BeginRow(name);
        // RetypeRow has no place for the label, but it must still be read, or ReconShare would be
        // taken from the label's item.
        in.Text(Of("the label", name));
        row.ReconShare = in.Double(Of("ReconShare", name));
        row.SpottingShare = in.Double(Of("SpottingShare", name));
        row.RestShare = in.Double(Of("RestShare", name));
    }
}

void ReadMissionTypeRows(ItemReader& in, SetupTables& tables) {
    in.BeginSection("the mission-type rows");
    ReadTwoHeadings(in);
    for (int missionType = 0; missionType < kMissionTypeRows; ++missionType) {
        MissionTypeRow& row = tables.MissionTypeTable[static_cast<std::size_t>(missionType)];
        const std::string name = "mission-type row " + std::to_string(missionType);
        in.BeginRow(name);
        row.Label = in.Text(Of("Label", name));
        row.MinAlt = in.Int(Of("MinAlt", name));
        row.MaxAlt = in.Int(Of("MaxAlt", name));
        row.MinPlanes = in.Int(Of("MinPlanes", name));
        row.MaxPlanes = in.Int(Of("MaxPlanes", name));
    }
}

// Rows run over the same 14 mission types as the mission-type rows, with one value per nation in
// place of the altitude and plane limits.
void ReadPatrolRows(ItemReader& in, SetupTables& tables) {
    in.BeginSection("the patrol rows");
    ReadTwoHeadings(in);
    for (int missionType = 0; missionType < kMissionTypeRows; ++missionType) {
        PatrolRow& row = tables.PatrolOdds[static_cast<std::size_t>(missionType)];
        const std::string name = "patrol row " + std::to_string(missionType);
        in.BeginRow(name);
        row.Label = in.Text(Of("Label", name));
        for (int nation = 0; nation < kNationsInFile; ++nation) {
            row.Odds[static_cast<std::size_t>(nation)] =
                in.Double(For("Odds", "nation", nation, name));
        }
    }
}

// The one section whose length the file itself gives: GroupCount sets the number of rows, and each
// row's MemberCount sets the number of ids in it.
void ReadGroupRows(ItemReader& in, SetupTables& tables) {
    in.BeginSection("the group rows");
    ReadTwoHeadings(in);
    tables.GroupCount = in.Int("GroupCount");
    // Checked before any row is read, since the loop indexes SquadronGroups by group. The array
    // holds 101 groups, so a count of 101 fills indexes 0 to 100 and 102 is refused.
    if (tables.GroupCount > static_cast<int>(tables.SquadronGroups.size())) {
        in.FailAtItem(SetupErrorNumber::TooManyGroups,
                      "GroupCount is " + std::to_string(tables.GroupCount) + "; at most " +
                          std::to_string(tables.SquadronGroups.size()) + " group rows fit");
    }
    // A GroupCount of 0 or below reads no group rows.
    for (int group = 0; group < tables.GroupCount; ++group) {
        SquadronGroup& row = tables.SquadronGroups[static_cast<std::size_t>(group)];
        const std::string name = "group row " + std::to_string(group);
        in.BeginRow(name);
        row.MemberCount = in.Int(Of("MemberCount", name));
        // Only a count above 5 is refused; a negative count, like a count of 0, reads no ids.
        if (row.MemberCount > kMaxMembers) {
            in.FailAtItem(SetupErrorNumber::TooManyMembers,
                          Of("MemberCount", name) + " is " + std::to_string(row.MemberCount) +
                              "; at most " + std::to_string(kMaxMembers) + " members fit");
        }
        row.GroupKind = in.Int(Of("GroupKind", name));
        // With a MemberCount of 3, ids go to Members 0 to 2 and the other two stay 0. Messages
        // number them from 1.
        for (int member = 0; member < row.MemberCount; ++member) {
            row.Members[static_cast<std::size_t>(member)] =
                in.Int(Of("squadron id " + std::to_string(member + 1), name));
        }
    }
}

// The sections must be called in the order they stand in the text, as all of them draw on the one
// reader and its position.
void ReadSetupFile(ItemReader in, SetupTables& tables) {
    ReadPeriodRows(in, tables);
    ReadRetypeRows(in, tables);
    ReadMissionTypeRows(in, tables);
    ReadPatrolRows(in, tables);
    ReadGroupRows(in, tables);
}

void ReadMissionParameterFile(ItemReader in, SetupTables& tables) {
    in.BeginSection("the aircraft rows");
    in.Heading("the heading");
    // Fills rows 0 to 42 of the 51 in AircraftTable; a lookup of type 43 to 50 finds a row that is
    // still zero.
    for (int aircraftType = 0; aircraftType < kAircraftRowsInFile; ++aircraftType) {
        AircraftRow& row = tables.AircraftTable[static_cast<std::size_t>(aircraftType)];
        const std::string name = "aircraft row " + std::to_string(aircraftType);
        in.BeginRow(name);
        row.Label = in.Text(Of("Label", name));
        row.AircraftName = in.Text(Of("AircraftName", name));
        row.AircraftClass = in.Int(Of("AircraftClass", name));
        row.MinAlt = in.Int(Of("MinAlt", name));
        row.MaxAlt = in.Int(Of("MaxAlt", name));
    }
}

}  // namespace

// Takes the same route as ReadSetup once the text is in memory. Rows are written as they are read,
// so an exception partway leaves the earlier ones in the caller's tables.
void ParseSetupFile(std::string text, const std::string& fileName, SetupTables& tables) {
    ReadSetupFile(ItemReader(std::move(text), fileName), tables);
}

void ParseMissionParameterFile(std::string text, const std::string& fileName, SetupTables& tables) {
    ReadMissionParameterFile(ItemReader(std::move(text), fileName), tables);
}

// Fills a local set of tables, so a caller gets both files' data or an exception, never a
// half-filled result.
SetupTables ReadSetup(const fs::path& setupFile, const fs::path& missionParameterFile) {
    SetupTables tables;
    // The setup file is read to its end before the mission-parameter table is opened, so a
    // fault in it stops start-up with that file named.
    ReadSetupFile(OpenItems(setupFile), tables);
    ReadMissionParameterFile(OpenItems(missionParameterFile), tables);
    return tables;
}

}  // namespace tarvik
