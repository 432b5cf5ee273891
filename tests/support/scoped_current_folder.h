// The current folder of a test that runs a program as if started in another folder.
#pragma once

#include <filesystem>

namespace tarvik::test {

// Makes a folder the process's current folder for as long as it lives, then the one before
// again: for a test of what a program started in that folder does.
class ScopedCurrentFolder {
  public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  private:
    std::filesystem::path before_;
};

}  // namespace tarvik::test
