// Writes the largest campaign the model holds as a mission file, for timing whole runs of
// tarvik-cli:  tarvik_largest_campaign <mission file>
#include <cstdio>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "largest_campaign.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvik_largest_campaign <mission file>\n");
        return 2;
    }
    try {
        tarvik::WriteCampaign(tarvik::bench::LargestCampaign(), argv[1]);
    } catch (const tarvik::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
