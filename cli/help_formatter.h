// tarvik-cli's help laid out for a console 80 columns wide.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace tarvik::cli {

// CLI11's layout with every description, footer and summary wrapped at blanks to a terminal's
// width: a description goes on under its own first line, beside its option. Footers are
// written as paragraphs, one line each; each starts a line of its own.
class HelpFormatter final : public CLI::Formatter {
  public:
    HelpFormatter();

    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace tarvik::cli
