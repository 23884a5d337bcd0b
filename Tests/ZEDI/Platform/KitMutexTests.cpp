#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(KitPlatformHandlesTest, EveryOperationOnANullHandleFailsWithInvalidHandle)
{
    KitMutexHandle* mutex = KitMutexCreate();
    KitCondHandle* condition = KitCondCreate();
    ASSERT_NE(mutex, nullptr);
    ASSERT_NE(condition, nullptr);
    struct Case {
        const char* name;
        int (*call)(KitMutexHandle*, KitCondHandle*);
    };
    const Case cases[] = {
        {"lock", [](KitMutexHandle*, KitCondHandle*) { return KitMutexLock(nullptr); }},
        {"unlock", [](KitMutexHandle*, KitCondHandle*) { return KitMutexUnlock(nullptr); }},
        {"trylock", [](KitMutexHandle*, KitCondHandle*) { return KitMutexTryLock(nullptr); }},
        {"mutex destroy", [](KitMutexHandle*, KitCondHandle*) { return KitMutexDestroy(nullptr); }},
        {"cond destroy", [](KitMutexHandle*, KitCondHandle*) { return KitCondDestroy(nullptr); }},
        {"signal", [](KitMutexHandle*, KitCondHandle*) { return KitCondSignal(nullptr); }},
        {"broadcast", [](KitMutexHandle*, KitCondHandle*) { return KitCondBroadcast(nullptr); }},
        {"wait without condition", [](KitMutexHandle* m, KitCondHandle*) { return KitCondWait(nullptr, m); }},
        {"wait without mutex", [](KitMutexHandle*, KitCondHandle* c) { return KitCondWait(c, nullptr); }},
        {"join", [](KitMutexHandle*, KitCondHandle*) { return KitThreadJoin(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitTakeError();
        EXPECT_EQ(c.call(mutex, condition), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    }
    EXPECT_EQ(KitCondDestroy(condition), 0);
    EXPECT_EQ(KitMutexDestroy(mutex), 0);
}

TEST(KitMutexTest, TryLockOnAMutexHeldByAnotherThreadFailsWithoutAnErrorCode)
{
    KitMutexHandle* mutex = KitMutexCreate();
    ASSERT_EQ(KitMutexLock(mutex), 0);
    KitTakeError();
    int otherResult = 0;
    std::thread other([&] { otherResult = KitMutexTryLock(mutex); });
    other.join();
    EXPECT_EQ(otherResult, -1);
    EXPECT_EQ(KitTakeError(), 0);
    ASSERT_EQ(KitMutexUnlock(mutex), 0);

    std::thread again([&] {
        otherResult = KitMutexTryLock(mutex);
        KitMutexUnlock(mutex);
    });
    again.join();
    EXPECT_EQ(otherResult, 0);
    EXPECT_EQ(KitMutexDestroy(mutex), 0);
}

struct Handoff {
    KitMutexHandle* mutex;
    KitCondHandle* condition;
    bool ready;
    int value;
};

void* Produce(void* argument)
{
    auto* handoff = static_cast<Handoff*>(argument);
    KitMutexLock(handoff->mutex);
    handoff->value = 42;
    handoff->ready = true;
    KitCondSignal(handoff->condition);
    KitMutexUnlock(handoff->mutex);
    return nullptr;
}

TEST(KitCondTest, WaiterWakesWhenAThreadSignals)
{
    Handoff handoff{KitMutexCreate(), KitCondCreate(), false, 0};
    KitMutexLock(handoff.mutex);
    KitThreadHandle* producer = KitThreadCreate(&Produce, &handoff);
    ASSERT_NE(producer, nullptr);
    while (!handoff.ready) {
        ASSERT_EQ(KitCondWait(handoff.condition, handoff.mutex), 0);
    }
    KitMutexUnlock(handoff.mutex);
    EXPECT_EQ(handoff.value, 42);
    EXPECT_EQ(KitThreadJoin(producer), 0);
    KitThreadRelease(producer);
    KitCondDestroy(handoff.condition);
    KitMutexDestroy(handoff.mutex);
}

TEST(KitThreadTest, JoinWaitsForTheEntryToFinish)
{
    int counter = 0;
    KitThreadHandle* thread = KitThreadCreate(
        [](void* argument) -> void* {
            for (int i = 0; i < 1000; ++i) {
                ++*static_cast<int*>(argument);
            }
            return nullptr;
        },
        &counter);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(KitThreadJoin(thread), 0);
    EXPECT_EQ(counter, 1000);
    KitThreadRelease(thread);
}

}  // namespace
