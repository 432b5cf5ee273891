// tarvik-cli's help laid out for a console 80 columns wide.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

namespace tarvik::cli {

// The widest line of any help text. A console of 80 columns moves a line that fills its last
// column onto the next line by itself, so that its line end leaves a blank line after it.
inline constexpr std::size_t kHelpWidth = 79;

// CLI11's layout with every description, footer and summary wrapped at blanks to kHelpWidth:
// a description that does not fit beside its option goes on below it, under its first line.
// Footers are written as paragraphs, one line each; each starts a line of its own.
class HelpFormatter final : public CLI::Formatter {
  public:
    HelpFormatter();

    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace tarvik::cli
