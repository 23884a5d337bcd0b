#include "Runtime/Misc/AsyncOperation.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
class CountingOperation : public AsyncOperation
{
public:
    explicit CountingOperation(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountingOperation() override { ++m_Destroyed; }
    bool IsDone() override { return false; }
    float GetProgress() override { return 0.25f; }

private:
    int& m_Destroyed;
};

struct CallbackLog
{
    std::vector<Object*> callbacks;
    int cleanups = 0;
};

void RecordCallback(Object* waiting, void* userData)
{
    static_cast<CallbackLog*>(userData)->callbacks.push_back(waiting);
}

void RecordCleanup(void* userData)
{
    ++static_cast<CallbackLog*>(userData)->cleanups;
}

// Waiting objects are real objects, found by the object system's own lookup.
class AsyncOperationTest : public SceneTest::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        AsyncOperation::SetInstanceIDResolver(&Object::IDToPointer);
        waiter = MakeGameObject("waiter", false);
    }
    void TearDown() override
    {
        AsyncOperation::SetInstanceIDResolver(nullptr);
        SceneFixture::TearDown();
    }

    // An operation whose callback waits on behalf of the waiter, destroyed
    // before completion unless it stays alive.
    void ArmCallback(AsyncOperation& operation, bool waiterAlive)
    {
        const int waiterID = waiter->GetInstanceID();
        if (!waiterAlive)
        {
            Destroy(waiter);
            waiter = nullptr;
        }
        operation.SetCoroutineCallback(RecordCallback, waiterID, &log, RecordCleanup);
    }

    int destroyed = 0;
    CallbackLog log;
    Zorvo::GameObject* waiter = nullptr;
};

TEST_F(AsyncOperationTest, LastReleaseDeletes)
{
    AsyncOperation* operation = new CountingOperation(destroyed);
    operation->Retain();
    EXPECT_FALSE(operation->Release());
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(operation->Release());
    EXPECT_EQ(1, destroyed);
}

TEST_F(AsyncOperationTest, BasePriorityIsZeroAndIgnoresWrites)
{
    AsyncOperation* operation = new CountingOperation(destroyed);
    operation->SetPriority(7);
    EXPECT_EQ(0, operation->GetPriority());
    operation->Release();
}

TEST_F(AsyncOperationTest, ReferencesFromManyThreadsBalance)
{
    AsyncOperation* operation = new CountingOperation(destroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([operation] {
            for (int i = 0; i < 10000; ++i)
            {
                operation->Retain();
                operation->Release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(operation->Release());
}

TEST_F(AsyncOperationTest, InvokeCallsCallbackForLiveWaiterThenCleanupOnce)
{
    CountingOperation operation(destroyed);
    ArmCallback(operation, true);
    operation.InvokeCoroutineCallback();
    ASSERT_EQ(1u, log.callbacks.size());
    EXPECT_EQ(waiter, log.callbacks[0]);
    EXPECT_EQ(1, log.cleanups);
    EXPECT_FALSE(operation.HasCoroutineCallback());

    operation.InvokeCoroutineCallback();
    EXPECT_EQ(1u, log.callbacks.size());
    EXPECT_EQ(1, log.cleanups);
}

TEST_F(AsyncOperationTest, DestroyedWaiterGetsOnlyCleanup)
{
    CountingOperation operation(destroyed);
    ArmCallback(operation, false);
    operation.InvokeCoroutineCallback();
    EXPECT_TRUE(log.callbacks.empty());
    EXPECT_EQ(1, log.cleanups);
}

TEST_F(AsyncOperationTest, ClearRunsOnlyCleanup)
{
    CountingOperation operation(destroyed);
    ArmCallback(operation, true);
    operation.ClearCoroutineCallback();
    EXPECT_TRUE(log.callbacks.empty());
    EXPECT_EQ(1, log.cleanups);
    EXPECT_FALSE(operation.HasCoroutineCallback());
}

TEST_F(AsyncOperationTest, SettingAllNullCallsNeitherOldCallbackNorCleanup)
{
    CountingOperation operation(destroyed);
    ArmCallback(operation, true);
    operation.SetCoroutineCallback(nullptr, 0, nullptr, nullptr);
    operation.InvokeCoroutineCallback();
    operation.ClearCoroutineCallback();
    EXPECT_TRUE(log.callbacks.empty());
    EXPECT_EQ(0, log.cleanups);
}
}
