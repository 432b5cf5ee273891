#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tarvik {

class SquadronRoster;

// Reads up to 190 complete records of squadron.dat. A missing file, a file that ends inside a
// record, or counts that run past its end are a FileError naming the file.
SquadronRoster GetSquadInfo(const std::filesystem::path& squadronFile);
SquadronRoster ParseSquadronFile(std::span<const std::uint8_t> bytes, const std::string& fileName);

}  // namespace tarvik
