#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

int s_Deleted = 0;

// An operation whose state the test sets; counts its deletions.
class ScriptedOperation : public AsyncOperation
{
public:
    ~ScriptedOperation() override
    {
        ++s_Deleted;
        if (deletedFlag != nullptr)
            *deletedFlag = true;
    }
    bool IsDone() override { return done; }
    float GetProgress() override { return progress; }
    int GetPriority() override { return priority; }
    void SetPriority(int value) override { priority = value; }

    bool done = false;
    float progress = 0.0f;
    int priority = 0;
    bool* deletedFlag = nullptr;
};

class AsyncOperationFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    void SetUp() override
    {
        ScriptingApiFixture::SetUp();
        s_Deleted = 0;
    }

    static std::string Describe(MonoObject* handle)
    {
        void* arguments[] = {handle};
        return CallStaticForString("AsyncOperationScenarios", "Describe", arguments);
    }
};

TEST_F(AsyncOperationFromScript, MembersReadAndWriteTheEngineOperation)
{
    bool deleted = false;
    ScriptedOperation* operation = new ScriptedOperation();
    operation->deletedFlag = &deleted;
    operation->Retain();
    MonoObject* handle = AsyncOperationToScripting(operation);
    ASSERT_NE(handle, nullptr);

    EXPECT_EQ(Describe(handle), "done=False progress=0 priority=0");
    operation->progress = 0.25f;
    operation->priority = 3;
    EXPECT_EQ(Describe(handle), "done=False progress=0.25 priority=3");
    operation->done = true;
    operation->progress = 1.0f;
    EXPECT_EQ(Describe(handle), "done=True progress=1 priority=3");

    int priority = 9;
    void* arguments[] = {handle, &priority};
    CallStatic("AsyncOperationScenarios", "SetPriority", arguments);
    EXPECT_EQ(operation->priority, 9);

    AsyncOperation_InternalDestroy(handle);
    EXPECT_FALSE(deleted) << "the test's own reference keeps it";
    AsyncOperation_InternalDestroy(handle);
    EXPECT_TRUE(operation->Release()) << "a second destroy released nothing: the test's reference is the last";
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Describe(handle), "done=False progress=0 priority=0") << "a released handle answers defaults";
}

TEST_F(AsyncOperationFromScript, HandleMadeByAScriptAnswersDefaults)
{
    EXPECT_EQ(CallStaticForString("AsyncOperationScenarios", "MadeByScript", nullptr),
              "done=False progress=0 priority=0");
    EXPECT_EQ(CallStaticForString("AsyncOperationScenarios", "MemberOfNull", nullptr), "NullReferenceException");
}

void WrapAndDropOperations(int count)
{
    for (int i = 0; i < count; ++i)
        AsyncOperationToScripting(new ScriptedOperation());
}

TEST_F(AsyncOperationFromScript, FinalizerReleasesTheOperationOfACollectedHandle)
{
    bool keptDeleted = false;
    ScriptedOperation* kept = new ScriptedOperation();
    kept->deletedFlag = &keptDeleted;
    const uint32_t pin = mono_gchandle_new(AsyncOperationToScripting(kept), false);
    WrapAndDropOperations(64);

    CallStatic("AsyncOperationScenarios", "CollectGarbage", nullptr);
    // The collector is conservative: a stale word may keep a few handles, never most of them.
    EXPECT_GT(s_Deleted, 32);
    EXPECT_FALSE(keptDeleted) << "a handle still referenced keeps its operation";

    kept->deletedFlag = nullptr;
    mono_gchandle_free(pin);
    CallStatic("AsyncOperationScenarios", "CollectGarbage", nullptr);
    EXPECT_LE(s_Deleted, 65) << "no operation is released twice";
}
}
