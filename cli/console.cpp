#include "cli/console.h"

namespace tarvik::cli {

void Console::Message(std::string_view text) const {
    err << text << '\n' << std::flush;
}

}  // namespace tarvik::cli
