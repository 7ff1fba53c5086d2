/*
 * Checks which relative paths LoadTextAsset turns into text and which it answers with nullopt. The
 * fixture points the process-wide asset root at its own directory and fills it with small files,
 * then a table of paths is loaded against them.
 */
#include "engine/TextAssets.h"

#include "tests/engine/DataDirectoryTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace crumb {
namespace {

class TextAssetsTest : public ::testing::Test {
protected:
    // The old root is read in the initialiser list, before the body replaces it.
    TextAssetsTest() : previous_(AssetRoot()) {
        SetAssetRoot(dir_.Path());
        Write("Levels/5.json", "level five");
        Write("Data/table.csv", "a,b\n1,2\n");
        Write("Data/notes.md", "not a text resource");
        Write("Data/both.csv", "the file itself");
        Write("Data/both.csv.txt", "the file with an added extension");
    }
    // Runs before dir_ is destroyed, so the root no longer points into it by then.
    ~TextAssetsTest() override { SetAssetRoot(previous_); }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = dir_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps "\n" as one byte on Windows too, so the loaded text can match exactly.
        std::ofstream(file, std::ios::binary) << text;
    }

    testing::TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(TextAssetsTest, PathsWithAndWithoutTheirExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Levels/5", "level five"},
        {"Data/table", "a,b\n1,2\n"},
        {"Data/table.csv", "a,b\n1,2\n"},     // the extension given by the caller
        {"Data/both.csv", "the file itself"},  // an exact name wins over an added extension
        {"Data/notes.md", std::nullopt},      // not one of the text extensions
        {"Data/missing.csv", std::nullopt},
        {"Data/../Data/table.csv", std::nullopt},  // never climbs, even back inside
        {"/Data/table.csv", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadTextAsset(c.path), c.text) << c.path;
}

}  // namespace
}  // namespace crumb
