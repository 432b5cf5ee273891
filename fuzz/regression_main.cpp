// A fuzz target as a test: its entry point run on every file of the folders given.
// So the seeds and the inputs the fuzzer once found stay under test in the ordinary builds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_check.h"
#include "support/tool_usage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (const auto status = tarvik::test::AnswerUsage(
            argc, argv, -1,
            "fuzz_TARGET_regression SEEDS [FOLDER...]\n"
            "Runs the fuzz target on every file of the folders: its seeds, which it must accept "
            "but those named refused-*, then the inputs the fuzzer found.")) {
        return *status;
    }
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::is_directory(argv[i])) {
            continue;  // a target with no findings has no regression folder
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) {
                continue;
            }
            tarvik::fuzz::RunLegalInputs(i == 1 &&
                                         !entry.path().filename().string().starts_with("refused-"));
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    std::printf("%d passed, 0 failed\n", inputs);
    return inputs > 0 ? 0 : 1;
}
