#pragma once
// For tests that build the real game scene: its settings live in a fresh folder of their own for the test, removed
// afterwards, so that no test reads progress another left behind.
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "support/TempFolder.h"

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::Install(engine::Settings(folder)); }
    void TearDown() override { engine::Settings::Uninstall(); }
    const test_support::TempFolder folder{"scene"};
};
