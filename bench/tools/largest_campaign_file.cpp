// Writes the largest campaign the model holds as a mission file, to time whole runs of tarvik-cli.
#include <cstdio>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "largest_campaign.h"
#include "support/tool_usage.h"

int main(int argc, char** argv) {
    if (const auto status = tarvik::test::AnswerUsage(
            argc, argv, 1,
            "tarvik_largest_campaign MISSION_FILE\n"
            "Writes the largest campaign the model holds (201 flights of 31 waypoints) to "
            "MISSION_FILE.")) {
        return *status;
    }
    try {
        tarvik::WriteCampaign(tarvik::bench::LargestCampaign(), argv[1]);
    } catch (const tarvik::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
