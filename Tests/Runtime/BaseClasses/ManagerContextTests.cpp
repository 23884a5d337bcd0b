#include "Runtime/BaseClasses/ManagerContext.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Geometry/Ray.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"

// A concrete level manager and asset for the tests.
class RenderSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)
public:
    explicit RenderSettings(MemoryLabel label) : LevelGameManager(label) {}
};
ZORVO_IMPLEMENT_OBJECT_CLASS(RenderSettings, "Tests/Runtime/BaseClasses/ManagerContextTests")

class Material : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)
public:
    explicit Material(MemoryLabel label) : NamedObject(label) {}
};
ZORVO_IMPLEMENT_OBJECT_CLASS(Material, "Tests/Runtime/BaseClasses/ManagerContextTests")

namespace
{
class ManagerContextTests : public ObjectSystemFixture
{
protected:
    void SetUp() override
    {
        ResetAll();
        RegisterClass_RenderSettings();
        RegisterClass_Material();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
    }
};

TEST_F(ManagerContextTests, SlotsCarryTheClassIDsOfTheirClasses)
{
    const int expected[ManagerContext::kManagerCount] = {129, 13, 78, 11, 94, 116, 30, 5, 71, 98, 55, 141,
                                                         52,  47, 147, 149, 155, 126, 29, 104, 127, 157, 196};
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        EXPECT_EQ(GetManagerClassIDInContext(slot), expected[slot]) << GetManagerContextClassName(slot);
        EXPECT_EQ(GetManagerFromContext(slot), nullptr);
    }
    EXPECT_EQ(ManagerContext::kGlobalManagerCount, 18);
}

TEST_F(ManagerContextTests, UnregisteredSlotClassStaysMinusOne)
{
    ResetAll();
    Object::RegisterClassCallbacks(78, &TagManager::RegisterClass, nullptr, nullptr);
    InitializeAllClasses();
    InitializeManagerContext();
    EXPECT_EQ(GetManagerClassIDInContext(ManagerContext::kTagManager), 78);
    EXPECT_EQ(GetManagerClassIDInContext(ManagerContext::kTimeManager), -1);
}

TEST_F(ManagerContextTests, DestroyingAManagerClearsEverySlotHoldingIt)
{
    Object* settings = CreateObjectFromClassID(104, 0, kMemBaseObject, CreateLocked);
    Object* other = CreateObjectFromClassID(78, 0, kMemBaseObject, CreateLocked);
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    SetManagerInContext(ManagerContext::kHaloManager, settings);
    SetManagerInContext(ManagerContext::kTagManager, other);
    EXPECT_EQ(GetGameManagerFromContext(ManagerContext::kRenderSettings), settings);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kHaloManager), settings);

    DestroySingleObject(settings);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kRenderSettings), nullptr);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kHaloManager), nullptr);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kTagManager), other);
    EXPECT_EQ(GetManagerContextTable()[ManagerContext::kTagManager], other);
    DestroySingleObject(other);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kTagManager), nullptr);
}

TEST_F(ManagerContextTests, OutOfRangeSlotsAreRefused)
{
    Object* settings = CreateObjectFromClassID(104, 0, kMemBaseObject, CreateLocked);
    SetManagerInContext(23, settings);
    SetManagerInContext(-1, settings);
    EXPECT_EQ(GetManagerFromContext(23), nullptr);
    EXPECT_EQ(GetManagerFromContext(-1), nullptr);
    EXPECT_EQ(GetManagerClassIDInContext(23), -1);
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(GetManagerFromContext(slot), nullptr);
    DestroySingleObject(settings);
}

TEST_F(ManagerContextTests, NonManagerInASlotIsNoGameManager)
{
    Object* asset = CreateObjectFromClassID(21, 0, kMemBaseObject, CreateLocked);
    SetManagerInContext(ManagerContext::kScene, asset);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kScene), asset);
    EXPECT_EQ(GetGameManagerFromContext(ManagerContext::kScene), nullptr);
    DestroySingleObject(asset);
}

TEST_F(ManagerContextTests, ManagersAreNamedAfterTheirClass)
{
    Object* settings = CreateObjectFromClassID(104, 0, kMemBaseObject, CreateLocked);
    Object* tags = CreateObjectFromClassID(78, 0, kMemBaseObject, CreateLocked);
    EXPECT_EQ(settings->GetName(), "RenderSettings");
    settings->SetName("Renamed");
    EXPECT_EQ(settings->GetName(), "RenderSettings");
    EXPECT_EQ(tags->GetName(), "TagManager");
    DestroySingleObject(settings);
    DestroySingleObject(tags);
}

TEST_F(ManagerContextTests, GameManagerHooksDefaultToNothing)
{
    Object* settings = CreateObjectFromClassID(104, 0, kMemBaseObject, CreateLocked);
    EXPECT_FALSE(static_cast<GameManager*>(settings)->RaycastAny(Ray(), 100.0f, -1));
    EXPECT_TRUE(IsWorldPlaying());
    DestroySingleObject(settings);
}

TEST_F(ManagerContextTests, NamedObjectKeepsAnEqualNameUntouched)
{
    Object* object = CreateObjectFromClassID(21, 0, kMemBaseObject, CreateLocked);
    Material* material = static_cast<Material*>(object);
    EXPECT_EQ(material->GetName(), "");
    material->SetName("Stone with a name longer than the short-string buffer");
    const char* storage = material->GetNameRef().data();
    material->SetName(std::string("Stone with a name longer than the short-string buffer"));
    EXPECT_EQ(material->GetNameRef().data(), storage);
    material->SetName("Brick");
    EXPECT_EQ(material->GetName(), "Brick");
    EXPECT_FALSE(material->IsPrefabObject());
    DestroySingleObject(object);
}

TEST_F(ManagerContextTests, PlainObjectDefaults)
{
    Object* object = CreateObjectFromClassID(18, 0, kMemBaseObject, CreateLocked);
    EXPECT_EQ(object->GetName(), "");
    object->SetName("ignored");
    EXPECT_EQ(object->GetName(), "");
    EXPECT_EQ(object->GetClassID(), 18);
    EXPECT_EQ(Object::GetClassName(*object), "EditorExtension");
    EXPECT_FALSE(object->SkipsReferenceScan());
    EXPECT_FALSE(object->IsScriptComponent());
    EXPECT_EQ(object->GetRuntimeMemorySize(), 0);
    DestroySingleObject(object);
}
}
