#pragma once

#include <filesystem>
#include <vector>

#include "cli/options.h"
#include "reference/reference_data.h"

namespace tarvik::cli {

// The files the reference data is read from, with the defaults of the window filled in.
struct ReferenceLocation {
    std::filesystem::path setupFile;
    std::filesystem::path dataDir;
};

ReferenceLocation LocateReferenceData(const CommonOptions& options);

// Every file the run reads, the mission file first.
std::vector<std::filesystem::path> FilesRead(const CommonOptions& options);

// Reads the setup file, Brenlow.txt and squadron.dat; failures throw with the window's text.
ReferenceData LoadReferenceData(const CommonOptions& options);

}  // namespace tarvik::cli
