// The scoped current folder: the folder made current, and the one before put back.
#include "support/scoped_current_folder.h"

#include <system_error>

namespace tarvik::test {

ScopedCurrentFolder::ScopedCurrentFolder(const std::filesystem::path& folder)
    : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
}

}  // namespace tarvik::test
