// Tests of the full path a file named from a folder is kept and shown as: no "." or "..".
#include "usecases/player_paths.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

TEST(FullPath, IsTheFileWithoutDotsAndDotDots) {
    const TemporaryFolder folder;
    const fs::path sim = folder.Path() / "Sim";
    const fs::path mission = folder.WriteText("Sim/campaign/campgn01.mis", "mission");
    fs::create_directory(sim / "Utility8");
    const struct {
        fs::path from;
        fs::path file;
        fs::path full;
    } cases[] = {
        {sim, fs::path("Utility8") / ".." / "campaign" / "campgn01.mis", mission},
        {sim / "Utility8", fs::path("..") / "campaign" / "." / "campgn01.mis", mission},
        {folder.Path(), sim / "Utility8" / ".." / "campaign" / "campgn01.mis", mission},
        {sim / "Utility8", mission, mission},
        {sim, fs::path("Utility8") / ".." / "campaign" / "new.mis", sim / "campaign" / "new.mis"},
    };
    for (const auto& [from, file, full] : cases) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(FullPath(from, file), full);
    }
}

#ifndef _WIN32  // wine shows symbolic links as plain files
// ".." after a link goes up from where the link leads: the shorter path would be another file.
TEST(FullPath, PastALinkIsTheFileTheSystemReads) {
    const TemporaryFolder folder;
    const fs::path sim = folder.Path() / "Sim";
    const fs::path here = folder.WriteText("Sim/campaign/campgn01.mis", "this installation's");
    const fs::path there = folder.WriteText("Other/campaign/campgn01.mis", "the other one's");
    fs::create_directory(folder.Path() / "Other" / "Utility8");
    fs::create_directory_symlink(folder.Path() / "Other" / "Utility8", sim / "Utility8");
    fs::create_directory_symlink(sim / "campaign", sim / "missions");

    EXPECT_EQ(FullPath(sim, fs::path("Utility8") / ".." / "campaign" / "campgn01.mis"),
              fs::weakly_canonical(there));
    // A link whose ".." comes back where the shorter path is: that path is kept.
    EXPECT_EQ(FullPath(sim, fs::path("missions") / ".." / "campaign" / "campgn01.mis"), here);
}
#endif

}  // namespace
}  // namespace tarvik::test
