// A reload of the script assemblies with script components and a loading
// operation alive, as the player's first assembly load can meet them.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
// Still loading when the reload starts: the reload must wait for it.
class SlowLoadingOperation : public PreloadManagerOperation
{
public:
    void RunOnLoadingThread() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        MarkDone();
    }
};

class MonoManagerReload : public ScriptComponentFixture
{
};
}

TEST_F(MonoManagerReload, WaitsForQueuedLoadsAndDetachesEveryScriptInstance)
{
    Zorvo::GameObject& gameObject = MakeGameObject("Reloaded");
    MonoBehaviour& behaviour = AddScript(gameObject, "LifecycleRecorder");
    MonoObject* instance = behaviour.GetInstance();
    ASSERT_NE(instance, nullptr);
    // The test keeps the creator's reference; the manager takes its own.
    SlowLoadingOperation* loading = new SlowLoadingOperation();
    GetPreloadManager().QueueOperation(loading);
    GetPreloadManager().Step();

    LogRecorder log;
    Manager().ReloadAssembly(Manager().GetAvailableAssemblyMask());

    EXPECT_TRUE(loading->IsDone()) << "the reload went on while the loading thread was busy";
    const ScriptingObjectWrapper* wrapper = reinterpret_cast<const ScriptingObjectWrapper*>(instance);
    EXPECT_EQ(wrapper->cachedPtr, nullptr) << "the old instance still points at its component";
    EXPECT_EQ(wrapper->instanceID, 0);
    EXPECT_EQ(behaviour.GetClass(), nullptr);
    EXPECT_EQ(log.Containing("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0").size(), 1u);
    loading->Release();
}
