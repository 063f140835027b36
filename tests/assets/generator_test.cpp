// Checks that the committed pack is exactly what the asset generator makes: a fresh run writes
// the same files with the same bytes (the generator's tools are installed by scripts/setup).
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::set<std::string> Files(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.insert(fs::relative(e.path(), root).string());
    return names;
}

TEST(AssetGenerator, RemakesTheCommittedPackByteForByte) {
    TempFolder folder("assetgen");
    const std::string command = "/usr/bin/python3 '" QORVASH_SOURCE_DIR
                                "/tools/assetgen/assetgen.py' --out '" +
                                folder.path() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "the generator failed: run scripts/setup, then " << command;
    const fs::path committed = QORVASH_ASSETS_DIR;
    const auto made = Files(folder.path()), kept = Files(committed);
    for (const auto& name : kept)
        EXPECT_TRUE(made.count(name)) << name << " is not made by the generator";
    for (const auto& name : made) {
        if (!kept.count(name)) {
            ADD_FAILURE() << name << " is made but not committed";
            continue;
        }
        EXPECT_EQ(readFileBytes(folder.file(name)), readFileBytes((committed / name).string()))
            << name << " differs from what the generator makes";
    }
}

}  // namespace
