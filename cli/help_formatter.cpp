// tarvik-cli's help laid out for a console 80 columns wide: descriptions wrapped at blanks.
#include "cli/help_formatter.h"

#include <sstream>

#include "usecases/wrapped_text.h"

namespace tarvik::cli {
namespace {

// Wide enough for the longest option with its value ("MISSION FILE REQUIRED") and a gap.
constexpr std::size_t kNameColumnWidth = 26;

// A description beside its option: CLI11 ends its line itself.
std::string WrappedBeside(const std::string& text) {
    std::string wrapped = WrappedText(text, kTerminalWidth - kNameColumnWidth);
    if (!wrapped.empty()) {
        wrapped.pop_back();
    }
    return wrapped;
}

}  // namespace

HelpFormatter::HelpFormatter() {
    column_width(kNameColumnWidth);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    return WrappedText(Formatter::make_description(app), kTerminalWidth);
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    return WrappedText(Formatter::make_footer(app), kTerminalWidth);
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
    std::ostringstream out;
    CLI::detail::format_help(out, command->get_display_name(true),
                             WrappedBeside(command->get_description()), kNameColumnWidth);
    return out.str();
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    return WrappedBeside(Formatter::make_option_desc(option));
}

}  // namespace tarvik::cli
