#include <gtest/gtest.h>
#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
MonoScript* NewScript(const char* className)
{
    MonoScript* script =
        static_cast<MonoScript*>(CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked));
    script->SetClassNames(className, "ZorvoTests", "ZorvoTests.dll");
    return script;
}
}

TEST(MonoManager, AvailableMaskAlwaysHasTheEngineNeverIndexOneAndOnlyPresentFiles)
{
    const std::vector<bool> mask = Manager().GetAvailableAssemblyMask();
    ASSERT_EQ(mask.size(), 4u);
    EXPECT_TRUE(mask[0]);
    EXPECT_FALSE(mask[1]) << "index 1 is never loaded even though its file exists";
    EXPECT_TRUE(mask[2]);
    EXPECT_FALSE(mask[3]) << "Missing.dll is not in the bundle";
}

TEST(MonoManager, StartLoadedTheRequestedAssembliesOnly)
{
    const std::vector<MonoImage*>& images = Manager().GetImages();
    ASSERT_GE(images.size(), 3u);
    EXPECT_NE(images[0], nullptr);
    EXPECT_EQ(images[1], nullptr);
    EXPECT_NE(images[2], nullptr);
    EXPECT_EQ(Manager().GetAssemblyIndexFromImage(images[2]), 2);
    EXPECT_EQ(Manager().GetAssemblyPath(3), "Managed/Missing.dll");
    EXPECT_EQ(GetRuntimeSearchFolders(), std::vector<std::string>{JoinPath(BundleDataFolder(), "Managed")});
}

TEST(MonoManager, ClassLookupsReportMissingClassesUnlessOptional)
{
    LogRecorder log;
    EXPECT_NE(Manager().GetScriptingClass("MonoBehaviour"), nullptr);
    EXPECT_EQ(Manager().GetScriptingClass("NoSuchClass", true), nullptr);
    EXPECT_TRUE(log.Logs().empty());

    EXPECT_EQ(Manager().GetScriptingClass("NoSuchClass"), nullptr);
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].message,
              "Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!");
    EXPECT_EQ(LogTypeFromMode(log.Logs()[0].mode), LogType_Error);
}

TEST(MonoManager, MethodLookupsSearchTheEngineNamespaceOverAllImages)
{
    LogRecorder log;
    EXPECT_NE(Manager().FindScriptingMethod("StackTraceUtility", "PostprocessStacktrace"), nullptr);
    EXPECT_EQ(Manager().FindScriptingMethod("StackTraceUtility", "NoSuchMethod"), nullptr);
    EXPECT_EQ(Manager().FindScriptingMethod("Thrower", "Throw"), nullptr) << "ZorvoTests is not the engine namespace";
    EXPECT_TRUE(log.Logs().empty());

    EXPECT_EQ(Manager().GetScriptingMethod("StackTraceUtility", "NoSuchMethod"), nullptr);
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].message, "Mono Class StackTraceUtility and method NoSuchMethod couldn't be found! This "
                                        "might lead to random crashes later on!");
}

TEST(MonoManager, ScriptClassesResolveByAssemblyNameOrDisplayName)
{
    MonoClass* byIndex = Manager().GetScriptingClassFromAssembly("Thrower", "ZorvoTests", "ZorvoTests.dll");
    ASSERT_NE(byIndex, nullptr);
    EXPECT_EQ(Manager().GetScriptingClassFromAssembly("Thrower", "ZorvoTests", "ZorvoTests"), byIndex);
    EXPECT_EQ(Manager().GetScriptingClassFromAssembly("Thrower", "ZorvoTests", "Missing.dll"), nullptr)
        << "index 3 lies beyond the loaded images";
    EXPECT_EQ(Manager().GetScriptingClassFromAssembly("Thrower", "ZorvoTests", "NotLoaded"), nullptr);
}

TEST(MonoManager, EngineClassesMapToTheirOwnOrTheNearestAncestorsManagedClass)
{
    MonoClass* behaviour = Manager().GetScriptingClass("Behaviour");
    MonoClass* object = Manager().GetScriptingClass("Object");
    EXPECT_EQ(Manager().ClassIDToScriptingClass(Object::StringToClassID("Behaviour")), behaviour);
    EXPECT_EQ(Manager().ClassIDToScriptingClass(Object::StringToClassID("MonoBehaviour")),
              Manager().GetScriptingClass("MonoBehaviour"));
    EXPECT_EQ(Manager().ClassIDToScriptingClass(Object::StringToClassID("Camera")), Manager().GetScriptingClass("Camera"));
    EXPECT_EQ(Manager().ClassIDToScriptingClass(Object::StringToClassID("HaloLayer")), behaviour)
        << "HaloLayer has no managed class of its own";
    EXPECT_EQ(Manager().ClassIDToScriptingClass(MonoManager::kClassID), object);
    EXPECT_EQ(Manager().ClassIDToScriptingClass(-1), nullptr);
    EXPECT_EQ(Manager().ClassIDToScriptingClass(100000), nullptr);
    EXPECT_NE(Manager().ClassIDToScriptingVTable(Object::StringToClassID("Behaviour")), nullptr);
}

TEST(MonoManager, FailedLoadsAreReportedAndTheOthersStillLoad)
{
    const std::string corruptPath = JoinPath(BundleDataFolder(), "Managed/Corrupt.dll");
    ASSERT_TRUE(WriteBufferToFile("not an assembly", 15, corruptPath));

    // A manager of its own; it is never entered in the context.
    MonoManager* manager =
        static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    manager->GetAssemblyNames() = {"ZorvoEngine.dll", "Unused.dll", "Corrupt.dll", "Missing.dll"};
    LogRecorder log;
    const MonoManager::ReloadResult result = manager->ReloadAssembly({true, false, true, true});

    EXPECT_EQ(result, MonoManager::kReloadAssemblyFailed);
    EXPECT_NE(log.CountConsole("Failed loading assembly Managed/Corrupt.dll\n"), 0u);
    EXPECT_EQ(log.Containing("Loading script assembly \"Managed/Corrupt.dll\" failed!").size(), 1u);
    const std::vector<RecordedLog> missing = log.Containing("Loading script assembly \"Managed/Missing.dll\" failed!");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].mode, kLogFlagAssemblyError);
    EXPECT_EQ(missing[0].identifier, manager->GetInstanceID());
    EXPECT_TRUE(log.Containing("Unused.dll").empty()) << "an unrequested index is never loaded";
    EXPECT_NE(manager->GetEngineImage(), nullptr);
    EXPECT_NE(log.CountConsole("- Completed reload, in "), 0u);
    Object::Delete(manager);
    DeletePathRecursively(corruptPath);
}

TEST(MonoManager, MissingEngineAssemblyClearsEverything)
{
    MonoManager* manager =
        static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    manager->GetAssemblyNames() = {"NoEngine.dll"};
    LogRecorder log;
    EXPECT_EQ(manager->ReloadAssembly({true}), MonoManager::kReloadNoEngineAssembly);
    EXPECT_EQ(manager->GetEngineImage(), nullptr);
    EXPECT_EQ(manager->ClassIDToScriptingClass(0), nullptr);
    for (int i = 0; i < kCommonScriptingEntryCount; ++i)
        EXPECT_EQ(manager->GetCommonClasses().GetEntry(i), nullptr) << "entry " << i;
    EXPECT_EQ(log.CountConsole("Completed reload"), 0u);
    Object::Delete(manager);
}

TEST(MonoManager, SecondReloadIsReportedAndStillReloads)
{
    LogRecorder log;
    EXPECT_EQ(Manager().ReloadAssembly(Manager().GetAvailableAssemblyMask()), MonoManager::kReloadSucceeded);
    EXPECT_EQ(log.Containing("Reload Assembly may not be called multiple times in the player").size(), 1u);
    EXPECT_NE(Manager().GetEngineImage(), nullptr);
    EXPECT_NE(Manager().GetCommonClasses().GetClass(kCommonMonoBehaviour), nullptr);
}

TEST(MonoManager, ScriptLookupsDropUnloadedScripts)
{
    // A search that matches nothing walks the whole set and drops what other tests left dead.
    EXPECT_EQ(Manager().FindMonoScriptByClassName("NoScriptHasThisName"), nullptr);
    MonoScript* first = NewScript("GoodBehaviour");
    MonoScript* second = NewScript("GoodBehaviour");
    Manager().RegisterMonoScript(first);
    Manager().RegisterMonoScript(second);
    const size_t before = Manager().GetScripts().size();

    const int firstID = first->GetInstanceID();
    MonoScript* expected = firstID < second->GetInstanceID() ? first : second;
    EXPECT_EQ(Manager().FindMonoScriptByClassName("GoodBehaviour"), expected) << "instance-ID order";
    EXPECT_EQ(Manager().FindMonoScriptByFullName("GoodBehaviour", "ZorvoTests", "ZorvoTests.dll"), expected);
    EXPECT_EQ(Manager().FindMonoScriptByFullName("GoodBehaviour", "Other", "ZorvoTests.dll"), nullptr);

    MonoScript* survivor = expected == first ? second : first;
    Object::Delete(expected);
    EXPECT_EQ(Manager().FindMonoScriptByClassName("GoodBehaviour"), survivor);
    EXPECT_EQ(Manager().GetScripts().size(), before - 1);

    survivor->Rebuild();
    EXPECT_EQ(Manager().FindMonoScriptWithClass(TestClass("GoodBehaviour")), survivor);
    Object::Delete(survivor);
    EXPECT_EQ(Manager().FindMonoScriptByClassName("GoodBehaviour"), nullptr);
    EXPECT_EQ(Manager().GetScripts().size(), before - 2);
}
