// A count and what it counts, in the player's words.
#include "report/counted.h"

namespace tarvik {

std::string Counted(std::uint64_t count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

}  // namespace tarvik
