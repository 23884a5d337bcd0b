#pragma once

// Script components on real game objects, driven frame by frame the way the
// player loop drives them: delayed calls, fixed step, update, late update and
// the end of the frame, on a clock the test moves.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/MonoBehaviour.h"

class MonoScript;

namespace ScriptingTest
{
class ScriptComponentFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A script asset for a class of ZorvoTests.dll, made once per class.
    static MonoScript* ScriptFor(const char* className);
    // An active game object, destroyed at the end of the test.
    Zorvo::GameObject& MakeGameObject(const std::string& name, bool active = true);
    // Added at run time: Awake during this call.
    MonoBehaviour& AddScript(Zorvo::GameObject& gameObject, const char* className);
    // As a level load makes it, before its after-load notification.
    MonoBehaviour& AddScriptAsLoaded(Zorvo::GameObject& gameObject, const char* className);

    // One player-loop frame: time moves by deltaTime first.
    void RunFrame(double deltaTime = 0.1);
    // The trace of the test scripts since the last call, comma separated.
    static std::string TakeTrace();
    static void SetStringField(MonoObject* instance, const char* field, const char* value);

    struct Clock : DelayedCallTimeSource
    {
        double GetActiveTime() const override { return time; }
        int GetFrameCount() const override { return frame; }
        double time = 0.0;
        int frame = 0;
    };

    Clock m_Clock;
    DelayedCallManager* m_DelayedCalls = nullptr;
    std::vector<int> m_GameObjects;
};
}
