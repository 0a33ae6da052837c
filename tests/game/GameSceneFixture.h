#pragma once
// For tests that build the real game scene: its settings live in a fresh folder of their own for the test, removed
// afterwards, so that no test reads progress another left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/settings/Settings.h"

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tileleap-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Settings::Install(engine::Settings(folder));
    }
    void TearDown() override {
        engine::Settings::Uninstall();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
