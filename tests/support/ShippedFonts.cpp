// The fonts the game ships, as the build copied them, for test programs whose modules draw text (the engine's own
// tests have no game to name them). Named by a test environment, which runs before the program's first test.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/FontAtlas.h"

namespace {

class ShippedFonts : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string fonts = std::string(TILELEAP_BINARY_DIR) + "/assets/fonts/";
        engine::FontAtlas::SetFontFiles({fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf"});
    }
};

// GoogleTest owns the environment once added.
[[maybe_unused]] ::testing::Environment* const kShippedFonts = ::testing::AddGlobalTestEnvironment(new ShippedFonts);

}  // namespace
