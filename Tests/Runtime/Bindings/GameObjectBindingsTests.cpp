#include <string>

#include <gtest/gtest.h>

#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;
using Zorvo::GameObject;

constexpr const char* kScenarios = "GameObjectScenarios";

class GameObjectFromScript : public ScriptingTest::ScriptComponentFixture
{
protected:
    // A game object that the scripts made, destroyed at the end of the test.
    GameObject* Adopt(MonoObject* handle)
    {
        GameObject* gameObject = ScriptingObjectToNative<GameObject>(handle);
        if (gameObject != nullptr)
            m_GameObjects.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
};

TEST_F(GameObjectFromScript, ConstructorMakesANamedGameObjectWithATransform)
{
    MonoObject* handle = CallStatic(kScenarios, "CreateNamed", nullptr);
    GameObject* gameObject = Adopt(handle);
    ASSERT_NE(gameObject, nullptr);
    EXPECT_EQ(gameObject->GetName(), "renamed") << "the name setter reaches the engine object";
    ASSERT_NE(gameObject->FindComponentExactType(Transform::kClassID), nullptr);
    EXPECT_EQ(ObjectToScriptingObject(gameObject), handle) << "the constructed handle is the object's wrapper";

    GameObject* unnamed = Adopt(CallStatic(kScenarios, "CreateUnnamed", nullptr));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->GetName(), "New Game Object");
}

TEST_F(GameObjectFromScript, DestroyedObjectEqualsNullAndItsMembersRaise)
{
    MonoObject* handle = CallStatic(kScenarios, "CreateUnnamed", nullptr);
    GameObject* gameObject = Adopt(handle);
    ASSERT_NE(gameObject, nullptr);
    void* arguments[] = {handle};
    EXPECT_EQ(CallStaticForString(kScenarios, "UseDestroyed", arguments),
              "equalsNull=False alive=yes name=ok transform=ok text=New Game Object (ZorvoEngine.GameObject)");

    DestroyGameObjectHierarchy(*gameObject);
    EXPECT_EQ(CallStaticForString(kScenarios, "UseDestroyed", arguments),
              "equalsNull=True alive=no name=NullReferenceException transform=NullReferenceException text=null");
}

TEST_F(GameObjectFromScript, DestroyImmediateFromScriptKillsTheComponentHandlesToo)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "DestroyImmediateThenUseTransform", nullptr),
              "equalsNull=True position=NullReferenceException gameObject=NullReferenceException");
}

TEST_F(GameObjectFromScript, DestroyFromScriptTakesEffectByTheEndOfTheFrame)
{
    MonoObject* handle = CallStatic(kScenarios, "CreateUnnamed", nullptr);
    GameObject* gameObject = Adopt(handle);
    ASSERT_NE(gameObject, nullptr);
    const int instanceID = gameObject->GetInstanceID();
    void* arguments[] = {handle};
    CallStatic(kScenarios, "Destroy", arguments);
    RunFrame();
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
    EXPECT_EQ(CallStaticForString(kScenarios, "UseDestroyed", arguments).rfind("equalsNull=True", 0), 0u);
}

TEST_F(GameObjectFromScript, AddComponentAttachesAScriptThatIsAwakeAtOnce)
{
    GameObject& gameObject = MakeGameObject("host");
    const int componentsBefore = gameObject.GetComponentCount();
    void* arguments[] = {ObjectToScriptingObject(&gameObject)};
    MonoObject* added = CallStatic(kScenarios, "AddScript", arguments);
    auto* behaviour = ScriptingObjectToNative<MonoBehaviour>(added);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetGameObjectPtr(), &gameObject);
    EXPECT_EQ(behaviour->GetScriptClassName(), "AddedByScript");
    EXPECT_EQ(behaviour->GetInstance(), added);
    EXPECT_EQ(gameObject.GetComponentCount(), componentsBefore + 1);
    EXPECT_EQ(TakeTrace(), "added.Awake");
}

TEST_F(GameObjectFromScript, TransformHierarchyAndPoseFromScriptReachTheEngine)
{
    MonoObject* childHandle = CallStatic(kScenarios, "Hierarchy", nullptr);
    GameObject* child = ScriptingObjectToNative<GameObject>(childHandle);
    ASSERT_NE(child, nullptr);
    Transform* childTransform = child->FindComponentExact<Transform>();
    ASSERT_NE(childTransform, nullptr);
    Transform* parent = childTransform->GetParent();
    ASSERT_NE(parent, nullptr);
    m_GameObjects.push_back(parent->GetGameObjectPtr()->GetInstanceID());
    EXPECT_EQ(parent->GetGameObjectPtr()->GetName(), "parent");
    const Vector3f local = childTransform->GetLocalPosition();
    EXPECT_NEAR(local.x, -1.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);

    void* arguments[] = {childHandle};
    CallStatic(kScenarios, "DetachChildren", arguments);
    EXPECT_EQ(childTransform->GetParent(), nullptr);
    m_GameObjects.push_back(child->GetInstanceID());
}

TEST_F(GameObjectFromScript, TranslateRotateAndLookAtFromScript)
{
    CallStatic(kScenarios, "MoveAndTurn", nullptr);
}
}
