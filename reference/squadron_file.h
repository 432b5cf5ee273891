// GetSquadInfo: squadron.dat read into the squadron roster.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tarvik {

class SquadronRoster;

// Reads up to 190 complete records of squadron.dat at start-up. A missing or unreadable file is
// a SetupError numbered as for the setup files, and so is one that ParseSquadronFile refuses.
SquadronRoster GetSquadInfo(const std::filesystem::path& squadronFile);
// A file that ends inside a record, or counts that run past its end, are a FileError naming the
// file. Of the records after the 190th only the ids are kept, apart from the roster's slots, as
// far as whole records stand there: a record cut short among them is no error.
SquadronRoster ParseSquadronFile(std::span<const std::uint8_t> bytes, const std::string& fileName);

}  // namespace tarvik
