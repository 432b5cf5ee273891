// The options of tarvik-cli's commands, as the parser fills them.
#pragma once

#include <cstdint>
#include <string>

namespace tarvik::cli {

// Where the mission file and the reference data are; empty texts take the defaults.
struct CommonOptions {
    std::string mission;
    std::string startDir;   // default: the mission's installation's, or the current directory
    std::string setupFile;  // default: Tarvik.ini in the start folder
    std::string dataDir;    // default: the data folder derived from the start folder
};

// "-" as a report path means standard output.
inline constexpr const char* kStandardOutput = "-";

struct MassageOptions {
    CommonOptions common;
    std::string output;  // empty: write in place
    bool dryRun = false;
    bool noBackup = false;
    std::string reportBefore;
    std::string reportAfter;
    std::string changes;     // the change list; empty: none
    std::int32_t seed = -1;  // the window's fixed seed
};

struct ReportOptions {
    CommonOptions common;
    std::string output = "MissionReport.txt";
};

struct CheckOptions {
    CommonOptions common;
};

struct RestoreOptions {
    std::string mission;
    bool dryRun = false;
};

}  // namespace tarvik::cli
