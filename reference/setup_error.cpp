// The numbered failures of the setup files, and the one of a file that cannot be read.
#include "reference/setup_error.h"

#include <system_error>

namespace tarvik {

SetupError::SetupError(SetupErrorNumber number, const std::string& description)
    : Error("Error # " + std::to_string(static_cast<int>(number)) + " " + description),
      number_(number) {}

SetupError OpenFailure(const std::filesystem::path& found, const FileError& error) {
    std::error_code ignored;
    const bool missing = !found.empty() && std::filesystem::status(found, ignored).type() ==
                                               std::filesystem::file_type::not_found;
    return {missing ? SetupErrorNumber::FileMissing : SetupErrorNumber::FileUnreadable,
            error.what()};
}

}  // namespace tarvik
