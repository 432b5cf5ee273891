// The summary tarvik-cli massage prints: what the massage did and where the files went.
#include "cli/massage_summary.h"

#include <iomanip>
#include <sstream>

namespace tarvik::cli {
namespace {

// Wide enough for the longest label and a blank.
constexpr int kLabelWidth = 29;

// Lays the summary out as two columns, one line for each fact, with the values starting in the
// same column. The width applies to the label alone, as setw lasts for one output, so a value of
// any length follows unpadded. "Retyped to Offensive Patrol:" has 28 characters and gets one
// blank, "Seed:" has 5 and gets 24; a label of 29 or more would run into its value.
void Line(std::ostringstream& out, const char* label, const auto& value) {
    out << std::left << std::setw(kLabelWidth) << label << value << '\n';
}

}  // namespace

std::string FormatMassageSummary(const MassageSummary& summary) {
    const MassageOutcome& outcome = summary.outcome;
    std::ostringstream out;
    Line(out, "Flights read:", outcome.flightsRead);
    Line(out, "Flights kept:", outcome.flightsKept);
    Line(out, "Flights dropped:", outcome.flightsDropped);
    Line(out, "Retyped:", outcome.retyped);
    Line(out, "Retyped to Offensive Patrol:", outcome.offensivePatrols);
    Line(out, "Escorts repaired:", outcome.escortsRepaired);
    Line(out, "Seed:", summary.seed);
    Line(out, "Simulator folder:", summary.simulatorFolder);
    Line(out, "Mission file:", summary.missionFile);
    // From here on a line appears only when its text is not empty, so the caller leaves out a fact
    // by leaving its field empty.
    if (!summary.simulatorFile.empty()) {
        Line(out, "Simulator's file:", summary.simulatorFile);
    }
    if (!summary.bytesAfterRecords.empty()) {
        Line(out, "After the last record:", summary.bytesAfterRecords);
    }
    if (!summary.reportBefore.empty()) {
        Line(out, "Report before:", summary.reportBefore);
    }
    if (!summary.reportAfter.empty()) {
        Line(out, "Report after:", summary.reportAfter);
    }
    if (!summary.changes.empty()) {
        Line(out, "Changes:", summary.changes);
    }
    return out.str();
}

}  // namespace tarvik::cli
