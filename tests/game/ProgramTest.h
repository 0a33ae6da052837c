#pragma once
// A test of the real program: every run on a data folder of the test's own (`data`, fresh, removed afterwards) with
// its terminal output in `stderrFile` there, and the test skipped where the program has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ProgramRun.h"
#include "support/TempFolder.h"

namespace program_test {

class ProgramTest : public ::testing::Test, protected ProgramRun {
protected:
    using ProgramRun::Run;  // not the test's own Run

    // `what` names the folder, so that a leftover one says which test made it.
    explicit ProgramTest(const std::string& what) : folder(what) {
        data = folder.path();
        stderrFile = data / "terminal.txt";
    }
    void SetUp() override {
        if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no program at " << Binary();
    }

    const test_support::TempFolder folder;
};

}  // namespace program_test
