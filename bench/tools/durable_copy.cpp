// The floor of a job that must not lose its output: files copied into a folder, durably.
// Every copy is forced to the disk and then the folder's entries, as a write that survives a
// power cut must be:  durable_copy FOLDER FILE...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_usage.h"

namespace {

bool Fail(const std::string& what) {
    std::perror(what.c_str());
    return false;
}

bool CopyDurably(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    const std::filesystem::path copy = folder / file.filename();
    const int descriptor = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return Fail(copy.string());
    }
    const bool written =
        write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        fsync(descriptor) == 0;
    return close(descriptor) == 0 && written ? true : Fail(copy.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = tarvik::test::AnswerUsage(
            argc, argv, -1,
            "durable_copy FOLDER FILE...\n"
            "Copies each FILE into FOLDER, forcing each copy and then the folder to the disk.")) {
        return *status;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: durable_copy FOLDER FILE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        if (!CopyDurably(argv[i], folder)) {
            return 1;
        }
    }
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || fsync(descriptor) != 0) {
        Fail(folder.string());
        return 1;
    }
    close(descriptor);
    return 0;
}
