// The refusals whose words differ between POSIX and Windows, one header for both.
#pragma once

#include <string>

namespace tarvik::test {

// The refusal of a read-only mission file, with what allows writing it on this system.
std::string ReadOnlyRefusal(const std::string& mission);

}  // namespace tarvik::test
