// The accessibility switches in the real settings file: each one stored as it is turned and read back by the next
// start; a value that is no switch's falls back to off with a warning naming the file and the key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/settings/Settings.h"
#include "subsystems/ui/AccessibilitySwitches.h"

using namespace engine;
using Korvane::BoolVariable;
using Korvane::Managers::AccessibilitySwitches;
namespace fs = std::filesystem;

namespace {

class AccessibilitySwitchesTest : public ::testing::Test {
public:  // the cases name the switches' variables
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tileleap-access-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Settings::Uninstall();
        fs::remove_all(folder);
    }
    // A start of the game: the last one's switches and store gone, the store opened on the folder, the switches
    // read from it.
    void Start() {
        if (object) DestroyImmediate(object);
        Settings::Uninstall();
        Settings::Install(Settings(folder));
        colourBlind.SetValue(false);
        reduced.SetValue(false);
        large.SetValue(false);
        object = engine.activeScene().CreateGameObject("switches");
        object->SetActive(false);
        auto* switches = object->AddComponent<AccessibilitySwitches>();
        switches->colourBlindTiles = &colourBlind;
        switches->reducedMotion = &reduced;
        switches->largeText = &large;
        object->SetActive(true);
    }
    void WriteFile(const std::string& json) const { std::ofstream(folder / Settings::kFileName) << json; }

    fs::path folder;
    Engine engine;
    GameObject* object = nullptr;
    BoolVariable colourBlind, reduced, large;
};

struct SwitchCase {
    const char* key;
    BoolVariable AccessibilitySwitchesTest::*variable;
};

class EachSwitch : public AccessibilitySwitchesTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(EachSwitch, StartsOffIsStoredAsItIsTurnedAndIsOnAgainAfterARestart) {
    BoolVariable& turned = this->*GetParam().variable;
    Start();
    EXPECT_FALSE(turned.Value()) << "off on a first start";
    turned.SetValue(true);
    EXPECT_EQ(Settings::Get().GetInt(GetParam().key, -1), 1);

    Start();  // the file is read anew
    EXPECT_TRUE(turned.Value());
    for (BoolVariable* other : {&colourBlind, &reduced, &large}) {
        if (other == &turned) continue;
        EXPECT_FALSE(other->Value()) << "only the one turned";
    }
    turned.SetValue(false);
    Start();
    EXPECT_FALSE(turned.Value());
}

INSTANTIATE_TEST_SUITE_P(Switches, EachSwitch,
                         ::testing::Values(SwitchCase{"colourBlindON", &AccessibilitySwitchesTest::colourBlind},
                                           SwitchCase{"reducedMotionON", &AccessibilitySwitchesTest::reduced},
                                           SwitchCase{"largeTextON", &AccessibilitySwitchesTest::large}));

TEST_F(AccessibilitySwitchesTest, AStoredValueThatIsNoSwitchsStartsItOffAndNamesTheFileAndTheKey) {
    WriteFile(R"({"colourBlindON": 1, "reducedMotionON": 7, "largeTextON": "yes"})");
    LogCapture log;
    Start();
    EXPECT_TRUE(colourBlind.Value());
    EXPECT_FALSE(reduced.Value());
    EXPECT_FALSE(large.Value());
    const std::string file = (folder / Settings::kFileName).string();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + file + "': \"reducedMotionON\" holds 7, not 0 (off) or 1 (on)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "largeTextON")) << "the store names a value that is not a number";
}

}  // namespace
