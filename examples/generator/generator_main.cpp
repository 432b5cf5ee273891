// tarvik-sample-generator squadrons SOURCE squadron.dat
// tarvik-sample-generator campaign SOURCE campgn01.mis   (writes campgn01.dat beside it)
#include <exception>
#include <iostream>
#include <string>

#include "campaign_source.h"
#include "squadron_source.h"

int main(int argc, char** argv) {
    // The argument count is tested first, so argv[1] is read only when it exists. A wrong count or
    // an unknown mode ends here with exit code 2, before any file is touched.
    if (argc != 4 || (std::string(argv[1]) != "squadrons" && std::string(argv[1]) != "campaign")) {
        std::cerr << "usage: tarvik-sample-generator squadrons|campaign SOURCE TARGET\n";
        return 2;
    }
    try {
        if (std::string(argv[1]) == "squadrons") {
            tarvik::sample::WriteSquadronFile(argv[2], argv[3]);
        } else {
            // The target names the mission file; its companion's name is derived from it.
            tarvik::sample::WriteCampaignFiles(argv[2], argv[3]);
        }
    } catch (const std::exception& error) {
        // Failures from reading, parsing or writing arrive here as exceptions and give exit code
        // 1.
        std::cerr << "tarvik-sample-generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
