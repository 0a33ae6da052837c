// The shipped levels as the game reads them: a level that fails to load keeps its place in the list.
#include "game/LevelCatalog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/level/LevelFixtures.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// Writes a list of three levels with a broken middle one, and checks that FileAt and TemplateAt go
// by list position, giving null for the broken entry, while the files and templates vectors hold
// only the levels that loaded.
TEST(LevelCatalogTest, ALevelThatFailsToLoadKeepsItsPlaceSoTheOthersKeepTheirIndexes) {
    const test_support::TempFolder folder("catalog");
    std::ofstream(folder / "levels.json") << R"({"format": 1, "levels": ["a.json", "b.json", "c.json"], "skip": [1]})";
    std::ofstream(folder / "a.json") << kBaseLevel;
    std::ofstream(folder / "b.json") << "{ broken";
    std::ofstream(folder / "c.json") << kBaseLevel;

    const LevelCatalog catalog = LoadLevelCatalog(folder, nullptr);
    EXPECT_EQ(catalog.listedCount(), 3);
    EXPECT_EQ(catalog.files.size(), 2u);
    EXPECT_NE(catalog.FileAt(0), nullptr);
    EXPECT_EQ(catalog.FileAt(1), nullptr);
    EXPECT_EQ(catalog.TemplateAt(1), nullptr);
    ASSERT_NE(catalog.TemplateAt(2), nullptr);
    // List position 2 is the second level that loaded, hence templates[1].
    EXPECT_EQ(catalog.TemplateAt(2), &catalog.templates[1]);
    EXPECT_EQ(catalog.skip, std::vector<int>{1});
    ASSERT_FALSE(catalog.errors.empty());
    // rfind from position 0 can match only at the start, so the message must begin with the broken
    // file's path.
    EXPECT_EQ(catalog.errors[0].rfind((folder / "b.json").string() + ": /: not valid JSON", 0), 0u) << catalog.errors[0];
}
