// Writes a sample simulator installation with one campaign into the folder given as argument
// and prints the start folder, for trying the window by hand and for the screenshot.
#include <iostream>

#include "sample_install.h"

int main(int argc, char* argv[]) {
    using namespace tarvik::testing;
    if (argc != 2) {
        std::cerr << "usage: tarvik_sample_install <folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const InstallSettings settings;
    WriteSampleInstall(root, settings);
    WriteSampleCampaign(CampaignFolderOf(root), TwoFlightCampaign());
    std::cout << StartFolderOf(root, settings).string() << "\n";
    return 0;
}
