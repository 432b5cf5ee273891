// The refusal of a read-only mission file in Windows words: Read-only in its Properties.
#include "platform_refusals.h"

namespace tarvik::test {

std::string ReadOnlyRefusal(const std::string& mission) {
    return mission +
           ": cannot be written: it is read-only; clear Read-only in its Properties to let Tarvik "
           "replace it";
}

}  // namespace tarvik::test
