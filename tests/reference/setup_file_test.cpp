// Tests of the setup files: every table filled in reading order, lookups, numbered failures.
#include "reference/setup_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "files/file_access.h"
#include "reference/setup_error.h"
#include "reference/setup_tables.h"
#include "support/case_name.h"
#include "support/setup_texts.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

using ::testing::AllOf;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;

// Common ground of the reading tests: a temporary folder and a helper that puts both files in it
// and reads them. GoogleTest builds a new fixture object for each test, so every test starts with
// a TemporaryFolder of its own.
class SetupFileTest : public ::testing::Test {
  protected:
    // Arguments are evaluated before the call, so both files are on disk when ReadSetup starts,
    // whichever is written first. The default second text lets a test vary Tarvik.ini alone while
    // Brenlow.txt stays complete; both are needed, as the failure case with a missing Brenlow.txt
    // shows.
    SetupTables Read(const std::string& setupText,
                     const std::string& missionParameterText = MissionParameterText()) {
        return ReadSetup(folder_.WriteText("Tarvik.ini", setupText),
                         folder_.WriteText("Brenlow.txt", missionParameterText));
    }

    TemporaryFolder folder_;
};

// The sample texts compute their cells from row and column, so a value stored in a neighbouring
// slot shows up as a wrong number. Period row 2, nation 3 holds 2 + 0.1 * 4 = 2.4, for instance.
// The loops repeat those formulas and must change together with the sample texts.
TEST_F(SetupFileTest, FillsEveryTableInReadingOrder) {
    const SetupTables tables = Read(SetupText());

    for (int p = 0; p < 7; ++p) {
        const PeriodRow& row = tables.PeriodTable[static_cast<std::size_t>(p)];
        EXPECT_EQ(row.Label, "P" + std::to_string(p));
        for (int nation = 0; nation < 4; ++nation) {
            EXPECT_DOUBLE_EQ(row.FlightSizeFactor[static_cast<std::size_t>(nation)],
                             p + 0.1 * (nation + 1));
            // Hundredths here against tenths in FlightSizeFactor keep the two lists apart: in row
            // 2, nation 0 has the factor 2.1 but the group odds 2.01.
            EXPECT_DOUBLE_EQ(row.GroupOdds[static_cast<std::size_t>(nation)],
                             p + 0.01 * (nation + 1));
        }
        // In the file this value stands between the two nation lists: row 0 reads 0.1 to 0.4, then
        // 0.05, then 0.01 to 0.04.
        EXPECT_DOUBLE_EQ(row.DropOdds, 0.05 + 0.1 * p);
        // An exact comparison fits because nothing is read into this slot: it keeps its initial
        // zero, with no rounding involved.
        EXPECT_EQ(row.FlightSizeFactor[4], 0.0) << "nation 4 is not in the file";
        EXPECT_EQ(row.GroupOdds[4], 0.0);
    }
    // The table has room for eight periods and the file fills seven, so row 7 must keep its empty
    // label and zeros.
    EXPECT_EQ(tables.PeriodTable[7].Label, "");
    EXPECT_EQ(tables.PeriodTable[7].DropOdds, 0.0);

    // The rows are found by position, not by class, and class 7 has none: index 4 is class 8 with
    // shares of 0.81, 0.82 and 0.83. Taking index + 3 for the class would give 0.71 there.
    const std::array<int, 5> classes{3, 4, 5, 6, 8};
    for (std::size_t index = 0; index < classes.size(); ++index) {
        const RetypeRow& row = tables.RetypeOdds[index];
        EXPECT_DOUBLE_EQ(row.ReconShare, 0.1 * classes[index] + 0.01);
        EXPECT_DOUBLE_EQ(row.SpottingShare, 0.1 * classes[index] + 0.02);
        EXPECT_DOUBLE_EQ(row.RestShare, 0.1 * classes[index] + 0.03);
    }

    // Both tables have 21 rows, of which the file fills 0 to 13; the loop runs on to the end to
    // show that rows 14 to 20 stay empty. Row 5, for example, has altitudes 500 to 1500 and 2 to 4
    // planes, since 5 % 4 is 1.
    for (int t = 0; t < 21; ++t) {
        const MissionTypeRow& type = tables.MissionTypeTable[static_cast<std::size_t>(t)];
        const PatrolRow& patrol = tables.PatrolOdds[static_cast<std::size_t>(t)];
        const bool filled = t < 14;
        EXPECT_EQ(type.Label, filled ? "T" + std::to_string(t) : "");
        EXPECT_EQ(type.MinAlt, filled ? 100 * t : 0);
        EXPECT_EQ(type.MaxAlt, filled ? 100 * t + 1000 : 0);
        EXPECT_EQ(type.MinPlanes, filled ? t % 4 + 1 : 0);
        EXPECT_EQ(type.MaxPlanes, filled ? t % 4 + 3 : 0);
        EXPECT_EQ(patrol.Label, filled ? "Patrol " + std::to_string(t) : "");
        for (int nation = 0; nation < 5; ++nation) {
            // The condition groups as (filled && nation < 4), so nation 4 is zero even in a filled
            // row. Unlike the period factors, these odds start at the row number itself: row 13
            // runs from 13.0 for nation 0 to 13.3 for nation 3.
            EXPECT_DOUBLE_EQ(patrol.Odds[static_cast<std::size_t>(nation)],
                             filled && nation < 4 ? t + 0.1 * nation : 0.0);
        }
    }

    // Brenlow.txt fills 43 of the 51 rows. The last filled one, row 42, has class 42 % 9 = 6 and
    // altitudes 420 to 2420; rows 43 to 50 stay empty.
    for (int a = 0; a < 51; ++a) {
        const AircraftRow& row = tables.AircraftTable[static_cast<std::size_t>(a)];
        const bool filled = a < 43;
        EXPECT_EQ(row.Label, filled ? "A" + std::to_string(a) : "");
        // The name holds a comma inside its double quotes. Were it split there, "Mk I" would land
        // in the class column and every later item would move by one.
        EXPECT_EQ(row.AircraftName, filled ? "Name " + std::to_string(a) + ", Mk I" : "");
        EXPECT_EQ(row.AircraftClass, filled ? a % 9 : 0);
        EXPECT_EQ(row.MinAlt, filled ? 10 * a : 0);
        EXPECT_EQ(row.MaxAlt, filled ? 10 * a + 2000 : 0);
    }
}

TEST_F(SetupFileTest, GroupRowsTakeExactlyMemberCountIds) {
    // The default text has three groups of different lengths: 3, 0 and 5 members. As each row
    // begins where the previous one stopped, one id too many or too few in a row would spoil the
    // rows after it.
    const SetupTables tables = Read(SetupText());

    EXPECT_EQ(tables.GroupCount, 3);
    const SquadronGroup& first = tables.SquadronGroups[0];
    EXPECT_EQ(first.MemberCount, 3);
    EXPECT_EQ(first.GroupKind, 1);
    // The sign of an id is kept, as -103 shows, and the slots past MemberCount stay zero.
    EXPECT_EQ(first.Members, (std::array<std::int16_t, 5>{101, 102, -103, 0, 0}));
    // A MemberCount of 0 consumes only itself and GroupKind.
    EXPECT_EQ(tables.SquadronGroups[1].MemberCount, 0);
    EXPECT_EQ(tables.SquadronGroups[1].GroupKind, 4);
    EXPECT_EQ(tables.SquadronGroups[1].Members, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(tables.SquadronGroups[2].MemberCount, 5);
    EXPECT_EQ(tables.SquadronGroups[2].GroupKind, 2);
    EXPECT_EQ(tables.SquadronGroups[2].Members, (std::array<std::int16_t, 5>{1, 2, 3, 4, 5}));
    // Slot 3 lies past GroupCount and must be untouched.
    EXPECT_EQ(tables.SquadronGroups[3].MemberCount, 0);
}

TEST_F(SetupFileTest, ANegativeMemberCountReadsNoIds) {
    // Row 0 is just "-1,1", a count and a kind. If the reader took even one id for it, row 1 would
    // start at the 3 instead of the 2, so the checks on row 1 prove that nothing more was
    // consumed. The count itself is stored as read, not raised to 0, and code that loops over the
    // members has to allow for that.
    const SetupTables tables = Read(SetupText("2\r\n-1,1\r\n2,3,7,8\r\n"));
    EXPECT_EQ(tables.SquadronGroups[0].MemberCount, -1);
    EXPECT_EQ(tables.SquadronGroups[0].GroupKind, 1);
    EXPECT_EQ(tables.SquadronGroups[0].Members, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(tables.SquadronGroups[1].MemberCount, 2);
    EXPECT_EQ(tables.SquadronGroups[1].Members, (std::array<std::int16_t, 5>{7, 8, 0, 0, 0}));
}

TEST_F(SetupFileTest, NoGroupRowsForACountOfZeroOrBelow) {
    // The file may end right after the count; nothing after the last group row is read.
    for (const char* groups : {"0", "0\r\n", "-2\r\nnot read,x", "1\r\n0,0\r\nnot read"}) {
        // Adds the group text to any failure message, since the loop would otherwise not tell
        // which of the four texts failed.
        SCOPED_TRACE(groups);
        const SetupTables tables = Read(SetupText(groups));
        // The fourth text does hold one group row, but its count and kind are both 0, so the same
        // two checks fit all four texts. The words after it would fail as numbers if they were
        // read.
        EXPECT_EQ(tables.SquadronGroups[0].GroupKind, 0);
        EXPECT_EQ(tables.SquadronGroups[1].MemberCount, 0);
    }
}

// The largest count allowed; the failure case with 102 groups covers the other side of the limit.
TEST_F(SetupFileTest, AHundredAndOneGroupRowsFitTheTable) {
    std::string groups = "101\r\n";
    for (int group = 0; group < 101; ++group) {
        // One member, kind 0, and the row's own index as the id, so that row 100 must hold the id
        // 100.
        groups += "1,0," + std::to_string(group) + "\r\n";
    }
    const SetupTables tables = Read(SetupText(groups));
    EXPECT_EQ(tables.GroupCount, 101);
    EXPECT_EQ(tables.SquadronGroups[100].Members[0], 100);
}

// A lookup in a table as read, its last rows and nation 4 given values of their own: the last
// row and nation 4 read what they hold, a code one past the end reads zero.
struct LookupCase {
    const char* name;
    // Returning double lets one list of cases cover both odds and whole numbers; the 16-bit fields
    // convert to double exactly.
    std::function<double(const SetupTables&)> look;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LookupCase& lookup, std::ostream* out) {
    *out << lookup.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class SetupLookupTest : public SetupFileTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SetupLookupTest, ReadsItsRowOrZero) {
    SetupTables tables = Read(SetupText());
    // These slots are all zero after reading, because the sample texts do not fill them. With zero
    // left in place, a lookup that wrongly took the last row or nation 4 for out of range would
    // give the expected result by accident. The values differ from each other, so a lookup in the
    // wrong table shows as well.
    tables.PeriodTable[2].FlightSizeFactor[4] = 2.5;
    tables.PeriodTable[7].DropOdds = 0.75;
    tables.PatrolOdds[13].Odds[4] = 13.4;
    tables.PatrolOdds[20].Odds[0] = 20.5;
    tables.MissionTypeTable[20].MaxPlanes = 7;
    tables.AircraftTable[50].AircraftClass = 8;
    EXPECT_DOUBLE_EQ(GetParam().look(tables), GetParam().expected);
}

// Each table is asked for its last row and for the code just after it: 7 and 8 for periods, 20 and
// 21 for patrols and mission types, 50 and 51 for aircraft. NationThree reads a value from the
// file, 2 + 0.1 * 4 = 2.4; the other nonzero results are those the test sets itself. A table that
// changes size needs its pair of codes moved here and its last-row index moved in the test body.
INSTANTIATE_TEST_SUITE_P(
    LastAndPastTheEnd, SetupLookupTest,
    ::testing::Values(
        LookupCase{
            "NationThree",
            [](const SetupTables& setup) { return ForNation(setup.Period(2).FlightSizeFactor, 3); },
            2.4},
        LookupCase{
            "NationFour",
            [](const SetupTables& setup) { return ForNation(setup.Period(2).FlightSizeFactor, 4); },
            2.5},
        LookupCase{
            "NationFive",
            [](const SetupTables& setup) { return ForNation(setup.Period(2).FlightSizeFactor, 5); },
            0.0},
        LookupCase{"NationBelowZero",
                   [](const SetupTables& setup) {
                       // A negative code needs its own case: a check against the upper end alone
                       // would let -1 through as a signed index.
                       return ForNation(setup.Period(2).FlightSizeFactor, -1);
                   },
                   0.0},
        LookupCase{"PatrolNationFour",
                   [](const SetupTables& setup) { return ForNation(setup.Patrol(13).Odds, 4); },
                   13.4},
        LookupCase{"PatrolNationFive",
                   [](const SetupTables& setup) { return ForNation(setup.Patrol(13).Odds, 5); },
                   0.0},
        LookupCase{"LastPeriod", [](const SetupTables& setup) { return setup.Period(7).DropOdds; },
                   0.75},
        LookupCase{"PeriodPastTheEnd",
                   [](const SetupTables& setup) { return setup.Period(8).DropOdds; }, 0.0},
        LookupCase{"PeriodBelowZero",
                   [](const SetupTables& setup) { return setup.Period(-1).DropOdds; }, 0.0},
        LookupCase{"LastPatrol",
                   [](const SetupTables& setup) { return ForNation(setup.Patrol(20).Odds, 0); },
                   20.5},
        LookupCase{"PatrolPastTheEnd",
                   [](const SetupTables& setup) { return ForNation(setup.Patrol(21).Odds, 0); },
                   0.0},
        LookupCase{
            "LastMissionType",
            [](const SetupTables& setup) -> double { return setup.MissionType(20).MaxPlanes; }, 7},
        LookupCase{
            "MissionTypePastTheEnd",
            [](const SetupTables& setup) -> double { return setup.MissionType(21).MaxPlanes; }, 0},
        LookupCase{
            "LastAircraft",
            [](const SetupTables& setup) -> double { return setup.Aircraft(50).AircraftClass; }, 8},
        LookupCase{
            "AircraftPastTheEnd",
            [](const SetupTables& setup) -> double { return setup.Aircraft(51).AircraftClass; },
            0}),
    CaseName());

// The text as Notepad saves it as "Unicode": UTF-16 little-endian, with or without its byte
// order mark.
std::string Utf16(const std::string& text, bool byteOrderMark) {
    // The mark U+FEFF is stored low byte first, as FF FE. Without it a reader has only the zero
    // bytes between the letters to go by, which is why both forms are tested.
    std::string wide = byteOrderMark ? "\xFF\xFE" : "";
    for (const char c : text) {
        wide += c;
        // Low byte first, then a zero high byte: "A" becomes 41 00. This suits ASCII text; a UTF-8
        // character of several bytes would be widened byte by byte into several characters. Adding
        // a single char also keeps the zero, which appending "\0" as a C string would lose.
        wide += '\0';
    }
    return wide;
}

// Where the setup file is left out or made a folder.
const std::string kNoFile = "<no file>";
// Place compares both marks with the whole text of a case, so neither can serve as the real
// contents of a file.
const std::string kFolder = "<folder>";

// One broken pair of files and the failure it must give. The number and the message are checked
// separately, and the message in full, so any change of wording in the reader has to be repeated
// in the cases.
struct SetupFailureCase {
    const char* name;
    // A std::string rather than a C string, because the UTF-16 cases and the one with control
    // bytes contain zero bytes that must reach the file. It also allows the case of 2^20 + 1 =
    // 1048577 spaces, one byte over the limit.
    std::string setupText;
    std::string missionParameterText;
    // The file the message must blame, as a name inside the temporary folder; the full path is
    // known only when the test runs.
    const char* namedFile;
    // In the cases below: 1 for a missing file, 2 for one that cannot be read or is too large, 3
    // for an early end, 4 for text where a number belongs, 5 for a number out of range, 6 for too
    // many groups, 7 for too many members, 8 for UTF-16.
    int number;
    const char* messageAfterFileName;
};

void PrintTo(const SetupFailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class SetupFailureTest : public ::testing::TestWithParam<SetupFailureCase> {
  protected:
    // Returns the path in every case, even when nothing was created there, since ReadSetup has to
    // be handed the path of a missing file too.
    std::filesystem::path Place(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_.Path() / name;
        if (text == kFolder) {
            std::filesystem::create_directory(path);
        } else if (text != kNoFile) {
            // Empty text still creates a file. EmptySetupFile relies on this: it must fail with
            // number 3 for an early end, not with number 1 for a missing file.
            folder_.WriteText(name, text);
        }
        return path;
    }

    TemporaryFolder folder_;
};

TEST_P(SetupFailureTest, StopsWithTheNumberedMessage) {
    const SetupFailureCase& failure = GetParam();
    const auto setupFile = Place("Tarvik.ini", failure.setupText);
    const auto missionParameterFile = Place("Brenlow.txt", failure.missionParameterText);
    // The matcher itself calls the lambda. It fails if nothing is thrown or if the exception is
    // not a SetupError, so an error of another type cannot pass on its text alone.
    EXPECT_THAT(
        [&] { ReadSetup(setupFile, missionParameterFile); },
        Throws<SetupError>(AllOf(
            Property("Number", &SetupError::Number, static_cast<SetupErrorNumber>(failure.number)),
            Property("what", &SetupError::what,
                     StrEq("Error # " + std::to_string(failure.number) + " " +
                           DisplayName(folder_.Path() / failure.namedFile) +
                           failure.messageAfterFileName)))));
}

// A broken Tarvik.ini comes with no Brenlow.txt at all: its message shows that Brenlow.txt was
// never opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFailureTest,
    ::testing::Values(
        SetupFailureCase{"SetupFileMissing", kNoFile, kNoFile, "Tarvik.ini", 1,
                         ": cannot be opened: the file does not exist"},
        SetupFailureCase{"SetupFileUnreadable", kFolder, kNoFile, "Tarvik.ini", 2,
                         ": cannot be read: it is a folder"},
        // Whatever was put in its place, it is not read into memory whole.
        SetupFailureCase{"SetupFileBeyondItsBound", std::string((1 << 20) + 1, ' '), kNoFile,
                         "Tarvik.ini", 2,
                         ": cannot be read: it is larger than such a file can be (1048577 "
                         "bytes; Tarvik reads at most 1048576)"},
        SetupFailureCase{"EmptySetupFile", "", kNoFile, "Tarvik.ini", 3,
                         " line 1: the file ends before the period rows are complete (the "
                         "heading is missing)"},
        SetupFailureCase{"EndsInThePatrolRows", CutBefore(SetupText(), "Patrol 6"), kNoFile,
                         "Tarvik.ini", 3,
                         " line 41: the file ends before the patrol rows are complete (Label of "
                         "patrol row 6 is missing)"},
        SetupFailureCase{"EndsInTheGroupRows", SetupText("2\r\n1,0,7\r\n"), kNoFile, "Tarvik.ini",
                         3,
                         " line 53: the file ends before the group rows are complete "
                         "(MemberCount of group row 1 is missing)"},
        SetupFailureCase{"EndsBeforeGroupCount", SetupText(""), kNoFile, "Tarvik.ini", 3,
                         " line 51: the file ends before the group rows are complete "
                         "(GroupCount is missing)"},
        SetupFailureCase{"HeadingWithAnUnquotedComma",
                         Edited(SetupText(), "\"Period, factors by nation, drop odds, group odds\"",
                                "Period, factors"),
                         kNoFile, "Tarvik.ini", 4,
                         " line 2: FlightSizeFactor for nation 0 of period row 0 should be a "
                         "number, not \"P0\"; Tarvik expected column 2 of period row 0 there; "
                         "line 2 begins: P0,0.1,0.2,0.3,0.4,0.05,0.01,0.02,0.03,0..."},
        SetupFailureCase{"LettersInADouble", Edited(SetupText(), "0.52,", "0.5x,"), kNoFile,
                         "Tarvik.ini", 4,
                         " line 13: SpottingShare of the retype row for class 5 should be a "
                         "number, not \"0.5x\"; Tarvik expected column 3 of the retype row for "
                         "class 5 there; line 13 begins: Class 5,0.51,0.5x,0.53"},
        SetupFailureCase{"LettersInAnInt", Edited(SetupText(), "T3,300,", "T3,3OO,"), kNoFile,
                         "Tarvik.ini", 4,
                         " line 21: MinAlt of mission-type row 3 should be a whole number, not "
                         "\"3OO\"; Tarvik expected column 2 of mission-type row 3 there; line 21 "
                         "begins: T3,3OO,1300,4,6"},
        SetupFailureCase{"IntOutOfRange", Edited(SetupText(), "\r\n1500\r\n", "\r\n40000\r\n"),
                         kNoFile, "Tarvik.ini", 5,
                         " line 24: MaxAlt of mission-type row 5 is 40000, outside the range "
                         "-32768 to 32767; Tarvik expected column 3 of mission-type row 5 there; "
                         "line 24 begins: 40000"},
        SetupFailureCase{"TooManyGroups", SetupText("102\r\n"), kNoFile, "Tarvik.ini", 6,
                         " line 52: GroupCount is 102; at most 101 group rows fit; line 52 "
                         "begins: 102"},
        SetupFailureCase{"TooManyMembers", SetupText("2\r\n0,1\r\n6,1,1,2,3,4,5,6\r\n"), kNoFile,
                         "Tarvik.ini", 7,
                         " line 54: MemberCount of group row 1 is 6; at most 5 members fit; "
                         "Tarvik expected column 1 of group row 1 there; line 54 begins: "
                         "6,1,1,2,3,4,5,6"},
        SetupFailureCase{"MissionParameterFileMissing", SetupText(), kNoFile, "Brenlow.txt", 1,
                         ": cannot be opened: the file does not exist"},
        SetupFailureCase{"MissionParameterFileEndsEarly", SetupText(),
                         CutBefore(MissionParameterText(), "A42,"), "Brenlow.txt", 3,
                         " line 43: the file ends before the aircraft rows are complete (Label "
                         "of aircraft row 42 is missing)"},
        SetupFailureCase{"LettersInAnAircraftClass", SetupText(),
                         Edited(MissionParameterText(), "Mk I\" ,7,", "Mk I\" ,seven,"),
                         "Brenlow.txt", 4,
                         " line 9: AircraftClass of aircraft row 7 should be a whole number, not "
                         "\"seven\"; Tarvik expected column 3 of aircraft row 7 there; line 9 "
                         "begins: A7, \"Name 7, Mk I\" ,seven,70 , 2070"},
        // What a player's editor makes of the files.
        SetupFailureCase{"SavedAsUtf16WithByteOrderMark", Utf16(SetupText(), true), kNoFile,
                         "Tarvik.ini", 8,
                         ": the file is saved as UTF-16 (Notepad's \"Unicode\"); save it as ANSI "
                         "or UTF-8 instead"},
        SetupFailureCase{"SavedAsUtf16WithoutByteOrderMark", SetupText(),
                         Utf16(MissionParameterText(), false), "Brenlow.txt", 8,
                         ": the file is saved as UTF-16 (Notepad's \"Unicode\"); save it as ANSI "
                         "or UTF-8 instead"},
        SetupFailureCase{"ControlBytesInAQuotedItem",
                         Edited(SetupText(), "P4,4.1,", std::string("P4,\"4.\0\x1A\",", 10)),
                         kNoFile, "Tarvik.ini", 4,
                         " line 6: FlightSizeFactor for nation 0 of period row 4 should be a "
                         "number, not the quoted text \"4.\\0\\x1A\"; Tarvik expected column 2 "
                         "of period row 4 there; line 6 begins: P4,\"4.\\0\\x1A\",4.2,4.3,4.4,0."
                         "45,4.01,4.02,4.0..."},
        // A blank line before the retype headings makes the first heading the label of the
        // class 3 row, whose label then stands where its ReconShare belongs.
        SetupFailureCase{"ABlankLineInserted",
                         Edited(SetupText(), "\r\nRetype shares", "\r\n\r\nRetype shares"), kNoFile,
                         "Tarvik.ini", 4,
                         " line 12: ReconShare of the retype row for class 3 should be a number, "
                         "not \"Class 3\"; Tarvik expected column 2 of the retype row for class 3 "
                         "there; line 12 begins: Class 3,0.31,0.32,0.33"},
        // A quote without its closing quote runs on to the next double quote, far below.
        SetupFailureCase{"AMissingQuote", Edited(SetupText(), "P1,", "\"P1,"), kNoFile,
                         "Tarvik.ini", 4,
                         " line 17: FlightSizeFactor for nation 0 of period row 1 should be a "
                         "number, not \"MinAlt\"; Tarvik expected column 2 of period row 1 there; "
                         "the text in double quotes opened on line 3 runs on to line 17; line 17 "
                         "begins: \"Mission type, MinAlt, MaxAlt, MinPlanes..."}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
