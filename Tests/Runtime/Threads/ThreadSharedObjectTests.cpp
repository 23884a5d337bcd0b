#include "Runtime/Threads/ThreadSharedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Runtime/Threads/Thread.h"

namespace
{
class CountedObject : public ThreadSharedObject
{
public:
    explicit CountedObject(std::atomic<int>* deletions) : m_Deletions(deletions) {}

private:
    ~CountedObject() override { ++*m_Deletions; }
    std::atomic<int>* m_Deletions;
};

TEST(ThreadSharedObject, StartsWithTheCreatorsReferenceAndDeletesAtZero)
{
    std::atomic<int> deletions{0};
    CountedObject* object = new CountedObject(&deletions);
    EXPECT_EQ(1, object->GetRefCount());
    object->AddRef();
    EXPECT_EQ(2, object->GetRefCount());
    object->Release();
    EXPECT_EQ(1, object->GetRefCount());
    EXPECT_EQ(0, deletions.load());
    object->Release();
    EXPECT_EQ(1, deletions.load());
}

struct ReleaseBatch
{
    std::vector<CountedObject*>* objects = nullptr;
};

void* ReleaseEach(void* userData)
{
    for (CountedObject* object : *static_cast<ReleaseBatch*>(userData)->objects)
        object->Release();
    return nullptr;
}

TEST(ThreadSharedObject, ReleasedFromTwoThreadsAtOnceIsDeletedExactlyOnce)
{
    const int objectCount = 20000;
    std::atomic<int> deletions{0};
    std::vector<CountedObject*> objects;
    for (int i = 0; i < objectCount; ++i)
    {
        objects.push_back(new CountedObject(&deletions));
        objects.back()->AddRef();
    }

    ReleaseBatch batch{&objects};
    Thread first;
    Thread second;
    ASSERT_TRUE(first.Run(ReleaseEach, &batch));
    ASSERT_TRUE(second.Run(ReleaseEach, &batch));
    first.WaitForExit(false);
    second.WaitForExit(false);
    EXPECT_EQ(objectCount, deletions.load());
}
}
