// The refusal of a read-only mission file in POSIX words: chmod u+w.
#include "platform_refusals.h"

namespace tarvik::test {

std::string ReadOnlyRefusal(const std::string& mission) {
    return mission + ": cannot be written: it is read-only; allow writing (chmod u+w '" + mission +
           "') to let Tarvik replace it";
}

}  // namespace tarvik::test
