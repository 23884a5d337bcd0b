#include "Runtime/BaseClasses/PPtr.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/LazyPtr.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/ScriptingObjectHandles.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"

namespace
{
// A persistent manager that owns a few loadable objects and records the calls made.
class FakeProvider : public PersistentObjectProvider
{
public:
    Object* ReadObject(int instanceID) override
    {
        readObjectCalls.push_back(instanceID);
        if (std::find(loadable.begin(), loadable.end(), instanceID) == loadable.end())
            return nullptr;
        return CreateObjectFromClassID(18, instanceID, kMemBaseObject, CreateLocked);
    }
    Object* ReadObjectThreaded(int instanceID) override
    {
        threadedReadCalls.fetch_add(1);
        (void)instanceID;
        return nullptr;
    }
    bool IsObjectAvailable(int instanceID) override
    {
        return std::find(loadable.begin(), loadable.end(), instanceID) != loadable.end();
    }
    void MakeObjectUnpersistent(int instanceID, int mode) override { unpersisted.emplace_back(instanceID, mode); }
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier) override
    {
        return 10000 + 2 * identifier.pathID + identifier.fileID * 1000;
    }
    LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID) override
    {
        return LocalSerializedObjectIdentifier{0, (instanceID - 10000) / 2};
    }

    std::vector<int> loadable;
    std::vector<int> readObjectCalls;
    std::atomic<int> threadedReadCalls{0};
    std::vector<std::pair<int, int>> unpersisted;
};

class InstanceIDTests : public ObjectSystemFixture
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Created)
            Object::Delete(object);
        ObjectSystemFixture::TearDown();
    }

    Object* Create(int classID = 18, int instanceID = 0, ObjectCreationMode mode = CreateLocked)
    {
        Object* object = CreateObjectFromClassID(classID, instanceID, kMemBaseObject, mode);
        m_Created.push_back(object);
        return object;
    }

    // Deletes an object made with Create.
    void Destroy(Object* object)
    {
        m_Created.erase(std::remove(m_Created.begin(), m_Created.end(), object), m_Created.end());
        Object::Delete(object);
    }

    std::vector<Object*> m_Created;
};

TEST_F(InstanceIDTests, RunTimeIDsCountDownFromMinusTwelve)
{
    EXPECT_EQ(Create()->GetInstanceID(), -12);
    EXPECT_EQ(Create()->GetInstanceID(), -14);
    Object::ResetInstanceIDCounter();
    EXPECT_EQ(Create()->GetInstanceID(), -10002);
    EXPECT_EQ(Create()->GetInstanceID(), -10004);
    EXPECT_EQ(Create()->GetInstanceID(), -10006);
    Object::ResetInstanceIDCounter();
    EXPECT_EQ(Create()->GetInstanceID(), -10008) << "a counter below -10000 is left alone";
}

TEST_F(InstanceIDTests, CreationModesDecideRegistration)
{
    Object* locked = Create(18, 10000, CreateLocked);
    EXPECT_EQ(Object::IDToPointer(10000), locked);

    Object* deferred = Create(18, 10002, CreateDeferredRegistration);
    EXPECT_EQ(deferred->GetInstanceID(), 10002);
    EXPECT_EQ(Object::IDToPointerNoLock(10002), nullptr);
    Object::RegisterInstanceIDWithLock(deferred);
    EXPECT_EQ(Object::IDToPointerNoLock(10002), deferred);

    LockObjectCreation();
    Object* held = Create(18, 0, CreateUnderHeldLock);
    UnlockObjectCreation();
    EXPECT_EQ(Object::IDToPointerNoLock(held->GetInstanceID()), held);

    // Deferred creation without an ID still allocates and registers one.
    Object* deferredNew = Create(18, 0, CreateDeferredRegistration);
    EXPECT_EQ(Object::IDToPointerNoLock(deferredNew->GetInstanceID()), deferredNew);
}

TEST_F(InstanceIDTests, ASecondObjectUnderATakenIDIsNotEntered)
{
    Object* first = Create(18, 10000);
    Object* second = Create(18, 10000, CreateDeferredRegistration);
    Object::RegisterInstanceIDWithLock(second);
    EXPECT_EQ(Object::IDToPointerNoLock(10000), first);
    // Destroying the object that was not entered leaves the first one reachable.
    Destroy(second);
    EXPECT_EQ(Object::IDToPointerNoLock(10000), first);
}

TEST_F(InstanceIDTests, DestroyedObjectNeverResolvesAgain)
{
    Object* object = Create();
    const int instanceID = object->GetInstanceID();
    PPtr<Object> reference(instanceID);
    EXPECT_EQ(static_cast<Object*>(reference), object);
    Destroy(object);
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
    EXPECT_EQ(static_cast<Object*>(reference), nullptr);
    EXPECT_EQ(FindOrLoadObject(instanceID), nullptr);
}

TEST_F(InstanceIDTests, TypedDereferenceChecksTheClass)
{
    Object* extension = Create(18);
    PPtr<EditorExtension> asExtension(extension->GetInstanceID());
    PPtr<NamedObject> asNamed(extension->GetInstanceID());
    PPtr<GameManager> asManager(extension->GetInstanceID());
    EXPECT_EQ(static_cast<EditorExtension*>(asExtension), extension);
    EXPECT_EQ(static_cast<NamedObject*>(asNamed), nullptr);
    EXPECT_EQ(static_cast<GameManager*>(asManager), nullptr);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>()), nullptr);
    EXPECT_EQ(PPtr<EditorExtension>::GetTypeString(), std::string("EditorExtension"));
}

TEST_F(InstanceIDTests, DereferenceLoadsPositiveIDsThroughThePersistentManager)
{
    FakeProvider provider;
    provider.loadable = {10000};
    SetPersistentObjectProvider(&provider);

    Object* loaded = PPtr<Object>(10000);
    ASSERT_NE(loaded, nullptr);
    m_Created.push_back(loaded);
    EXPECT_EQ(loaded->GetInstanceID(), 10000);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(10000)), loaded) << "the second dereference finds the map entry";
    EXPECT_EQ(provider.readObjectCalls, std::vector<int>{10000});

    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(10002)), nullptr);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(-20)), nullptr);
    EXPECT_EQ((provider.readObjectCalls), (std::vector<int>{10000, 10002})) << "negative IDs are never loaded";

    EXPECT_TRUE(IsPersistentObjectAvailable(10000));
    EXPECT_FALSE(IsPersistentObjectAvailable(10002));
}

TEST_F(InstanceIDTests, FindOrLoadOfAMissingNegativeIDIsNullOnEveryThread)
{
    FakeProvider provider;
    SetPersistentObjectProvider(&provider);
    EXPECT_EQ(FindOrLoadObject(-40), nullptr);
    EXPECT_TRUE(provider.readObjectCalls.empty());

    Object* object = Create();
    Object* foundOnWorker = nullptr;
    Object* missingOnWorker = object;
    std::thread worker([&] {
        foundOnWorker = FindOrLoadObject(object->GetInstanceID());
        missingOnWorker = FindOrLoadObject(-40);
    });
    worker.join();
    EXPECT_EQ(foundOnWorker, object);
    EXPECT_EQ(missingOnWorker, nullptr);
    EXPECT_EQ(provider.threadedReadCalls.load(), 1) << "other threads ask the threaded reader";
    EXPECT_TRUE(provider.readObjectCalls.empty()) << "other threads never use the main-thread reader";
}

TEST_F(InstanceIDTests, ZeroLoadedInstanceIDsKeepsOnlyIDsStillToLoad)
{
    Create(18, 10002);
    int ids[] = {10004, 10002, 0};
    Object::ZeroLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 10004);
    EXPECT_EQ(ids[1], 0);
    EXPECT_EQ(ids[2], 0);
}

TEST_F(InstanceIDTests, DestructionEntryPoints)
{
    FakeProvider provider;
    SetPersistentObjectProvider(&provider);

    Object* persistent = Create(18, 10000);
    persistent->SetIsPersistent(true);
    m_Created.clear();
    DestroySingleObject(persistent);
    EXPECT_EQ(Object::IDToPointer(10000), nullptr);

    Object* runtime = Create();
    const int runtimeID = runtime->GetInstanceID();
    m_Created.clear();
    DestroySingleObject(runtime);

    Object* byID = Create(18, 10002);
    (void)byID;
    m_Created.clear();
    DestroyObjectFromInstanceID(10002);
    EXPECT_EQ(Object::IDToPointer(10002), nullptr);

    DestroySingleObject(nullptr);
    Object::Delete(nullptr);
    DestroyObjectFromInstanceID(10008);

    const std::vector<std::pair<int, int>> expected = {{10000, 1}, {10002, 0}, {10008, 0}};
    EXPECT_EQ(provider.unpersisted, expected) << "run-time object " << runtimeID << " must not be unpersisted";
}

TEST_F(InstanceIDTests, ConcurrentCreationGivesUniqueRegisteredIDs)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<Object*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kPerThread; ++i)
                made[t].push_back(CreateObjectFromClassID(18, 0, kMemBaseObject, CreateLocked));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<int> ids;
    for (const std::vector<Object*>& list : made)
    {
        for (Object* object : list)
        {
            ids.insert(object->GetInstanceID());
            EXPECT_EQ(Object::IDToPointerNoLock(object->GetInstanceID()), object);
            m_Created.push_back(object);
        }
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(*ids.rbegin(), -12);
    EXPECT_EQ(*ids.begin(), -10 - 2 * kThreads * kPerThread);
}

TEST_F(InstanceIDTests, ObjectQueriesFindDerivedObjects)
{
    Object* a = Create(18, 10004);
    Object* b = Create(18, 10000);
    Object* c = Create(18, 10002);
    std::vector<int> ids;
    EXPECT_EQ(Object::FindAllDerivedObjects(18, &ids, true), 3);
    EXPECT_EQ(ids, (std::vector<int>{10000, 10002, 10004}));
    EXPECT_EQ(Object::FindAllDerivedObjects(0, nullptr, false), 3);
    EXPECT_EQ(Object::FindAllDerivedObjects(130, nullptr, false), 0);

    std::vector<Object*> objects;
    EXPECT_EQ(Object::FindObjectsOfType(18, &objects, true), 3);
    EXPECT_EQ(objects, (std::vector<Object*>{b, c, a}));
}

TEST_F(InstanceIDTests, LazyPtrResolvesOnceAndKeepsNull)
{
    Object* object = Create();
    LazyPtr<Object> empty;
    EXPECT_EQ(empty.Resolve(), nullptr);

    LazyPtr<Object> reference;
    reference.SetUnresolvedInstanceID(object->GetInstanceID());
    EXPECT_EQ(reference.GetWord(), static_cast<intptr_t>(-12 | 1));
    EXPECT_EQ(reference.GetInstanceID(), -12);
    EXPECT_EQ(reference.Resolve(), object);
    EXPECT_EQ(reference.GetWord(), reinterpret_cast<intptr_t>(object));
    EXPECT_EQ(reference.GetInstanceID(), -12);

    Object* doomed = Create();
    LazyPtr<Object> stale;
    stale.SetUnresolvedInstanceID(doomed->GetInstanceID());
    Destroy(doomed);
    EXPECT_EQ(stale.Resolve(), nullptr);
    EXPECT_EQ(stale.GetWord(), 0);
    EXPECT_FALSE(stale.IsUnresolved());

    LazyPtr<Object> zero;
    zero.SetUnresolvedInstanceID(0);
    EXPECT_EQ(zero.GetWord(), 0);
}

TEST_F(InstanceIDTests, LocalIdentifierForwardersNeedAPersistentManager)
{
    EXPECT_EQ(LocalSerializedObjectIdentifierToInstanceID({0, 5}), 0);
    const LocalSerializedObjectIdentifier none = InstanceIDToLocalSerializedObjectIdentifier(10010);
    EXPECT_EQ(none.fileID, 0);
    EXPECT_EQ(none.pathID, 0);

    FakeProvider provider;
    SetPersistentObjectProvider(&provider);
    EXPECT_EQ(LocalSerializedObjectIdentifierToInstanceID({0, 5}), 10010);
    EXPECT_EQ(LocalSerializedObjectIdentifierToInstanceID({1, 0}), 0) << "path ID 0 is the null reference";
    EXPECT_EQ(InstanceIDToLocalSerializedObjectIdentifier(10010).pathID, 5);
}

TEST_F(InstanceIDTests, DestroyImmediateFlag)
{
    EXPECT_FALSE(IsDestroyImmediateForbidden());
    SetDestroyImmediateForbidden("animation event callbacks");
    EXPECT_TRUE(IsDestroyImmediateForbidden());
    EXPECT_STREQ(GetDestroyImmediateForbiddenDuring(), "animation event callbacks");
    SetDestroyImmediateForbidden(nullptr);
    EXPECT_FALSE(IsDestroyImmediateForbidden());
}

TEST_F(InstanceIDTests, ErrorRecordsKeepTheFirstTextAndDieWithTheirObject)
{
    Object* object = Create();
    AddObjectErrorRecord(object->GetInstanceID(), "GameObject pointer is invalid");
    AddObjectErrorRecord(object->GetInstanceID(), "second text");
    AddObjectErrorRecord(10000, "other");
    ASSERT_EQ(GetObjectErrorRecords().size(), 2u);
    EXPECT_EQ(GetObjectErrorRecords()[0].text, "GameObject pointer is invalid");
    Destroy(object);
    ASSERT_EQ(GetObjectErrorRecords().size(), 1u);
    EXPECT_EQ(GetObjectErrorRecords()[0].instanceID, 10000);
}

// Scripting handles: a recorded fake of the garbage collector's handle table.
struct FakeHandles
{
    static inline std::vector<MonoObject*> targets;
    static inline std::vector<bool> weak;
    static inline std::vector<MonoObject*> cleared;
    static uint32_t NewHandle(MonoObject* target, bool isWeak)
    {
        targets.push_back(target);
        weak.push_back(isWeak);
        return static_cast<uint32_t>(targets.size());
    }
    static uint32_t Strong(MonoObject* target) { return NewHandle(target, false); }
    static uint32_t Weak(MonoObject* target) { return NewHandle(target, true); }
    static MonoObject* Target(uint32_t handle) { return targets[handle - 1]; }
    static void Free(uint32_t handle) { targets[handle - 1] = nullptr; }
    static void Clear(MonoObject* wrapper) { cleared.push_back(wrapper); }
};

TEST_F(InstanceIDTests, ScriptingWrapperHandlesWeakenAndStrengthen)
{
    FakeHandles::targets.clear();
    FakeHandles::weak.clear();
    FakeHandles::cleared.clear();
    const ScriptingHandleFunctions functions = {FakeHandles::Strong, FakeHandles::Weak, FakeHandles::Target,
                                                FakeHandles::Free, FakeHandles::Clear};
    SetScriptingHandleFunctions(&functions);
    MonoObject* wrapper = reinterpret_cast<MonoObject*>(0x5000);

    Object* object = Create();
    object->SetCachedScriptingObject(wrapper);
    EXPECT_EQ(object->GetScriptingHandle(), 1u);
    EXPECT_EQ(object->GetCachedScriptingObject(), wrapper);

    object->WeakenScriptingObjectHandle();
    EXPECT_EQ(object->GetScriptingHandle(), 2u);
    EXPECT_TRUE(FakeHandles::weak[1]);
    EXPECT_EQ(object->GetCachedScriptingObject(), nullptr);
    EXPECT_EQ(FakeHandles::targets[0], nullptr) << "the strong handle is freed";

    EXPECT_TRUE(object->StrengthenScriptingObjectHandle());
    EXPECT_EQ(object->GetScriptingHandle(), 3u);
    EXPECT_FALSE(FakeHandles::weak[2]);
    EXPECT_EQ(object->GetCachedScriptingObject(), wrapper);

    // A collected wrapper: the weak handle's target is gone.
    object->WeakenScriptingObjectHandle();
    FakeHandles::targets[3] = nullptr;
    EXPECT_FALSE(object->StrengthenScriptingObjectHandle());
    EXPECT_EQ(object->GetScriptingHandle(), 0u);
    EXPECT_FALSE(object->StrengthenScriptingObjectHandle());

    object->SetCachedScriptingObject(wrapper);
    Destroy(object);
    EXPECT_EQ(FakeHandles::cleared.back(), wrapper) << "destruction detaches the wrapper";
    EXPECT_EQ(FakeHandles::targets.back(), nullptr);
}

TEST_F(InstanceIDTests, FlagsAndMarker)
{
    Object* object = Create();
    EXPECT_FALSE(object->IsPersistent());
    object->SetIsPersistent(true);
    EXPECT_TRUE(object->IsPersistent());
    object->SetHideFlags(0x37);
    EXPECT_EQ(object->GetHideFlags(), 0x7);
    EXPECT_TRUE(object->TestHideFlag(DontSave));
    object->SetTemporaryMarker(0x1A5);
    EXPECT_EQ(object->GetTemporaryMarker(), 0xA5);
    EXPECT_EQ(object->GetHideFlags(), 0x7);
    object->ClearFlagsAndLinks();
    EXPECT_EQ(object->GetHideFlags(), 0);
    EXPECT_EQ(object->GetTemporaryMarker(), 0xA5);
    object->SetIsPersistent(false);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
}
}
