// The temporary folder: a fresh name made, files written into it, all of it removed at the end.
#include "support/temporary_folder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace tarvik::test {
namespace fs = std::filesystem;

// Gives a test a folder of its own and small helpers to fill and inspect it. The name joins a
// random number, which sets processes apart, with a counter shared by the whole process, which
// sets folders within it apart. The destructor removes the tree.
TemporaryFolder::TemporaryFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    path_ = fs::temp_directory_path() /
            ("tarvik-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // A test may have taken away the folder's permissions, which would stop the removal. Both
    // calls take an error code, so a failed cleanup does not throw from the destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TemporaryFolder::Write(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = path_ / name;
    // The name may hold subfolders, as in "kept/campgn01.mis".
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

fs::path TemporaryFolder::WriteText(const std::string& name, const std::string& text) const {
    return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A file that cannot be opened reads as no bytes, just like an empty one.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarvik::test
