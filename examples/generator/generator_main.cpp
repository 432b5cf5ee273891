// The sample generator: squadron.dat, or a campaign's two files, written from a text source.
#include <exception>
#include <iostream>
#include <string>

#include "campaign_source.h"
#include "squadron_source.h"
#include "support/tool_usage.h"

namespace {

constexpr const char* kUsage =
    "tarvik-sample-generator squadrons SOURCE squadron.dat\n"
    "       tarvik-sample-generator campaign SOURCE campgn01.mis   (writes campgn01.dat beside "
    "it)\n"
    "Writes a binary file of the sample install from its text source.";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = tarvik::test::AnswerUsage(argc, argv, 3, kUsage)) {
        return *status;
    }
    if (std::string(argv[1]) != "squadrons" && std::string(argv[1]) != "campaign") {
        std::cerr << "usage: " << kUsage << '\n';
        return 2;
    }
    try {
        if (std::string(argv[1]) == "squadrons") {
            tarvik::sample::WriteSquadronFile(argv[2], argv[3]);
        } else {
            tarvik::sample::WriteCampaignFiles(argv[2], argv[3]);
        }
    } catch (const std::exception& error) {
        std::cerr << "tarvik-sample-generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
