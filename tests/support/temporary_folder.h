// The temporary folder of a test, and the reads of a file's bytes and a folder's entries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    // A copy would hold the same path, and whichever object was destroyed first would remove the
    // folder under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) const;
    std::filesystem::path WriteText(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace tarvik::test
