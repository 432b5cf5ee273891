// tarvik-cli's help laid out for a console 80 columns wide: descriptions wrapped at blanks.
#include "cli/help_formatter.h"

#include <sstream>

namespace tarvik::cli {
namespace {

// Wide enough for the longest option with its value ("MISSION FILE REQUIRED") and a gap.
constexpr std::size_t kNameColumnWidth = 26;

// Each line of the text, a paragraph, broken at blanks into lines of at most width characters
// (a longer word stands alone), every line ended.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::istringstream paragraphs(text);
    std::string wrapped;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                wrapped += line + '\n';
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        wrapped += line + '\n';
    }
    return wrapped;
}

// A description beside its option: CLI11 ends its line itself.
std::string WrappedBeside(const std::string& text) {
    std::string wrapped = Wrapped(text, kHelpWidth - kNameColumnWidth);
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
    return Wrapped(Formatter::make_description(app), kHelpWidth);
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    return Wrapped(Formatter::make_footer(app), kHelpWidth);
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
