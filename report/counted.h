// A count and what it counts, in the player's words: "1 flight", "2 flights".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// The count and the thing, which takes an "s" unless the count is 1.
std::string Counted(std::uint64_t count, std::string_view thing);

}  // namespace tarvik
