#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
std::string Postprocess(const std::string& text, bool strip)
{
    MonoMethod* method = ScriptingTest::Manager().GetCommonClasses().GetMethod(kCommonPostprocessStacktrace);
    EXPECT_NE(method, nullptr);
    if (method == nullptr)
        return "(no method)";
    MonoBoolean stripFlag = strip;
    void* arguments[] = {StdStringToScripting(text), &stripFlag};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    EXPECT_EQ(exception, nullptr) << text;
    return ScriptingStringToCpp(reinterpret_cast<MonoString*>(result));
}

// The engine sets it from the base folder when it fills its table of managed classes.
std::string ProjectFolder()
{
    return ScriptingTest::BundleDataFolder() + "/";
}

TEST(StackTraceUtility, RuntimeFramesBecomeOneLinePerFrameWithTheirLocation)
{
    struct Case
    {
        std::string raw;
        std::string expected;
    };
    const Case cases[] = {
        {"  at Game.Player.Update () [0x0000c] in " + ProjectFolder() + "Assets/Player.cs:42 \n",
         "Game.Player.Update () (at Assets/Player.cs:42)\n"},
        {"at Game.Tool.Run (int) [0x00001] in C:\\work\\Tool.cs:7", "Game.Tool.Run (int) (at C:/work/Tool.cs:7)\n"},
        {"at Game.Hidden.Step () [0x00000] in <filename unknown>:0", "Game.Hidden.Step ()\n"},
        {"(wrapper remoting-invoke-with-check) Game.R:Call ()\nGame.A:B ()", "Game.A:B ()\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Postprocess(c.raw, true), c.expected) << c.raw;
}

TEST(StackTraceUtility, StrippingDropsEngineFramesBeforeTheScriptAndEverythingAfterTheMarker)
{
    struct Case
    {
        const char* raw;
        const char* stripped;
        const char* unstripped;
    };
    const Case cases[] = {
        {"ZorvoEngine.Debug:Internal_Log (Int32, String, Object)\nZorvoEngine.Debug:Log (Object) (at Debug.cs:20)\n"
         "Game.Player:Update () (at Assets/Player.cs:9)\n",
         "ZorvoEngine.Debug:Log (Object)\nGame.Player:Update () (at Assets/Player.cs:9)\n",
         "ZorvoEngine.Debug:Internal_Log (Int32, String, Object)\nZorvoEngine.Debug:Log (Object) (at Debug.cs:20)\n"
         "Game.Player:Update () (at Assets/Player.cs:9)\n"},
        {"Game.A:B ()\nZorvoEngine.StackTraceUtility:ExtractStackTrace ()\nGame.C:D ()", "Game.A:B ()\n",
         "Game.A:B ()\nZorvoEngine.StackTraceUtility:ExtractStackTrace ()\nGame.C:D ()\n"},
        {"(wrapper managed-to-native) Game.N:Call ()\n(Outer)\nGame.A:B ()", "Game.A:B ()\n", "(Outer)\nGame.A:B ()\n"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Postprocess(c.raw, true), c.stripped) << c.raw;
        EXPECT_EQ(Postprocess(c.raw, false), c.unstripped) << c.raw;
    }
}
}
