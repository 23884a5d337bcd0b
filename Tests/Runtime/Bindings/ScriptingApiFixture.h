#pragma once

// The global managers the scripting API reads (player, build and time
// settings, input), made fresh for every test and placed in the manager
// context, with the log capture of the test host.

#include <gtest/gtest.h>

class BuildSettings;
class InputManager;
class PlayerSettings;
class TimeManager;

namespace ScriptingTest
{
class ScriptingApiFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Levels by their scene paths; the build settings rebuild their file names.
    void SetLevels(const std::vector<std::string>& scenePaths);

    TimeManager* m_Time = nullptr;
    BuildSettings* m_Build = nullptr;
    PlayerSettings* m_Player = nullptr;
    InputManager* m_Input = nullptr;
};
}
