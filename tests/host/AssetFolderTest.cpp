/*
 * Builds small install and build trees on disk and checks which asset folder is derived from the
 * binary's location in each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Layout {
    const char* name;
    std::vector<const char*> folders;  // made below the prefix besides bin/
    const char* expected;              // relative to the prefix
};

}  // namespace

TEST(AssetFolder, FoundBesideTheBinaryOfAnInstalledOrBuiltTree) {
    // The last two rows expect a folder that was never made: a bare share/ still selects
    // share/quillmoor, and an empty prefix selects assets.
    const Layout layouts[] = {
        {"installed", {"share/quillmoor"}, "share/quillmoor"},
        {"build tree", {"assets"}, "assets"},
        {"installed beats a stray assets folder", {"share/quillmoor", "assets"}, "share/quillmoor"},
        {"installed tree without assets names the installed folder", {"share"}, "share/quillmoor"},
        {"nothing at all names the build folder", {}, "assets"},
    };
    for (const Layout& layout : layouts) {
        // Made anew for each row, since a share/ left by an earlier row would change the answer
        // for the empty tree.
        TempFolder temp("qm-assets");
        ASSERT_TRUE(temp.valid());
        const fs::path prefix = temp.path();
        fs::create_directories(prefix / "bin");
        for (const char* folder : layout.folders) fs::create_directories(prefix / folder);
        // SDL hands the binary's folder back with a trailing slash.
        EXPECT_EQ(assetFolderBesideBinary(temp.path() + "/bin/", "../share/quillmoor"), prefix / layout.expected)
            << layout.name;
    }
}
