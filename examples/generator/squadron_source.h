// The squadron source: squadron.dat written from a text source, one squadron a line.
#pragma once

#include <filesystem>

namespace tarvik::sample {

// Writes squadron.dat from a text source with one squadron a line: id, nation, a second
// value, then the name (at most 39 characters).
void WriteSquadronFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace tarvik::sample
