#include "Runtime/Misc/AsyncOperation.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Stands in for a waiting object, whose pointer the operation only hands on;
// a test class named Object would clash with the engine's, linked in here.
struct Waiter
{
    int instanceID;
};

Object* AsObject(Waiter& waiter)
{
    return reinterpret_cast<Object*>(&waiter);
}

std::vector<Waiter*> gLiveWaiters;

Object* FindLiveObject(int instanceID)
{
    for (Waiter* waiter : gLiveWaiters)
        if (waiter->instanceID == instanceID)
            return AsObject(*waiter);
    return nullptr;
}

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

class AsyncOperationTest : public testing::Test
{
protected:
    void SetUp() override { AsyncOperation::SetInstanceIDResolver(FindLiveObject); }
    void TearDown() override
    {
        AsyncOperation::SetInstanceIDResolver(nullptr);
        gLiveWaiters.clear();
    }

    // An operation whose callback waits on behalf of object 42.
    void ArmCallback(AsyncOperation& operation, bool waiterAlive)
    {
        if (waiterAlive)
            gLiveWaiters.push_back(&waiter);
        operation.SetCoroutineCallback(RecordCallback, waiter.instanceID, &log, RecordCleanup);
    }

    int destroyed = 0;
    CallbackLog log;
    Waiter waiter{42};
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
    EXPECT_EQ(AsObject(waiter), log.callbacks[0]);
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
