#include "Runtime/Mono/ScriptingObjectUtility.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/GarbageCollectSharedAssets.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::TestClass;
using Zorvo::Component;
using Zorvo::GameObject;

class ScriptObjectUtility : public ScriptingTest::ScriptComponentFixture
{
protected:
    void TearDown() override
    {
        for (MonoObject* instance : m_Scriptables)
            DestroySingleObject(ScriptingObjectToObject(instance));
        ScriptComponentFixture::TearDown();
    }

    static MonoObject* BoxInt(int32_t value) { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value); }
    static MonoReflectionType* TypeOf(MonoClass* klass)
    {
        return mono_type_get_object(mono_domain_get(), mono_class_get_type(klass));
    }

    std::vector<MonoObject*> m_Scriptables;
};

TEST_F(ScriptObjectUtility, SendMessageCallsEveryScriptInComponentOrder)
{
    GameObject& gameObject = MakeGameObject("target");
    MonoBehaviour& first = AddScript(gameObject, "LifecycleRecorder");
    MonoBehaviour& second = AddScript(gameObject, "LifecycleRecorder");
    SetStringField(second.GetInstance(), "label", "second");
    AddScript(gameObject, "InvokeRecorder");
    TakeTrace();

    EXPECT_TRUE(SendMessageToGameObjectScripts(gameObject, "OnPoke", BoxInt(2)));
    EXPECT_EQ(TakeTrace(), "r.Poke2,second.Poke2");
    EXPECT_FALSE(SendMessageToGameObjectScripts(gameObject, "Nobody", nullptr));

    gameObject.Deactivate(Zorvo::kNormalDeactivate);
    TakeTrace();
    EXPECT_FALSE(SendMessageToGameObjectScripts(gameObject, "OnPoke", BoxInt(1)));
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_NE(first.GetInstance(), nullptr);
}

TEST_F(ScriptObjectUtility, ComponentsAreFoundByScriptClassOrItsBase)
{
    GameObject& gameObject = MakeGameObject("holder");
    MonoBehaviour& recorder = AddScript(gameObject, "LifecycleRecorder");
    MonoBehaviour& invoker = AddScript(gameObject, "InvokeRecorder");

    std::vector<Component*> found;
    FindComponentsOfScriptingType(gameObject, TestClass("InvokeRecorder"), false, false, true, found);
    EXPECT_EQ(found, std::vector<Component*>{&invoker});

    found.clear();
    FindComponentsOfScriptingType(gameObject, GetMonoManager().GetCommonClasses().GetClass(kCommonMonoBehaviour), false,
                                  false, true, found);
    EXPECT_EQ(found, (std::vector<Component*>{&recorder, &invoker}));

    found.clear();
    FindComponentsOfScriptingType(gameObject, GetMonoManager().GetCommonClasses().GetClass(kCommonMonoBehaviour), true,
                                  false, true, found);
    EXPECT_EQ(found, std::vector<Component*>{&recorder}) << "first only";

    found.clear();
    FindComponentsOfScriptingType(gameObject, nullptr, false, false, true, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(ScriptObjectUtility, FindAllObjectsOfTypeFiltersSceneObjectsByActivity)
{
    GameObject& active = MakeGameObject("active");
    MonoBehaviour& shown = AddScript(active, "LifecycleRecorder");
    GameObject& inactive = MakeGameObject("inactive", false);
    MonoBehaviour& hidden = AddScript(inactive, "LifecycleRecorder");
    AddScript(active, "InvokeRecorder");

    MonoArray* scene = FindAllObjectsOfType(TypeOf(TestClass("LifecycleRecorder")), kFindSceneObjects);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(mono_array_length(scene), 1u);
    EXPECT_EQ(mono_array_get(scene, MonoObject*, 0), shown.GetInstance());

    MonoArray* all = FindAllObjectsOfType(TypeOf(TestClass("LifecycleRecorder")), kFindAllLoadedObjects);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(mono_array_length(all), 2u) << "the InvokeRecorder is not of the type";
    const bool shownFirst = shown.GetInstanceID() < hidden.GetInstanceID();
    EXPECT_EQ(mono_array_get(all, MonoObject*, 0), (shownFirst ? shown : hidden).GetInstance()) << "instance-ID order";
    EXPECT_EQ(mono_array_get(all, MonoObject*, 1), (shownFirst ? hidden : shown).GetInstance());

    LogRecorder log;
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(TestClass("Inner")), kFindAllLoadedObjects), nullptr);
    EXPECT_EQ(log.Containing("FindAllObjectsOfType: The type has to be derived from ZorvoEngine.Object. Type is Inner.")
                  .size(),
              1u);
}

TEST_F(ScriptObjectUtility, DestroyWithoutDelayDisablesAtOnceAndDestroysLater)
{
    GameObject& gameObject = MakeGameObject("destroyed");
    MonoBehaviour& behaviour = AddScript(gameObject, "LifecycleRecorder");
    RunFrame();
    TakeTrace();
    const int instanceID = behaviour.GetInstanceID();

    DestroyObjectFromScripting(PPtr<Object>(&gameObject), 0.0f);
    EXPECT_EQ(TakeTrace(), "r.OnDisable");
    EXPECT_NE(Object::IDToPointer(instanceID), nullptr);
    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.OnDestroy");
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
}

TEST_F(ScriptObjectUtility, ScriptableObjectsGetOnEnableBeforeAwake)
{
    ScriptFor("ScriptableRecorder");
    MonoObject* created = CreateScriptableObject("ScriptableRecorder");
    ASSERT_NE(created, nullptr);
    m_Scriptables.push_back(created);
    EXPECT_EQ(TakeTrace(), "so.OnEnable,so.Awake");
    auto* native = static_cast<MonoBehaviour*>(ScriptingObjectToObject(created));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetScriptKind(), kScriptKindScriptableObject);
    EXPECT_EQ(native->GetGameObjectPtr(), nullptr);

    MonoObject* byType = CreateScriptableObjectFromType(TypeOf(TestClass("ScriptableRecorder")));
    ASSERT_NE(byType, nullptr);
    m_Scriptables.push_back(byType);
    EXPECT_EQ(TakeTrace(), "so.OnEnable,so.Awake");
}

TEST_F(ScriptObjectUtility, AnUnusedScriptableObjectIsToldOnDisableBeforeItIsUnloaded)
{
    ScriptFor("ScriptableRecorder");
    MonoObject* created = CreateScriptableObject("ScriptableRecorder");
    ASSERT_NE(created, nullptr);
    const int instanceID = ScriptingObjectToObject(created)->GetInstanceID();
    TakeTrace();
    // Managed references left out: nothing keeps it.
    UnloadUnusedAssets(false);
    EXPECT_EQ(TakeTrace(), "so.OnDisable");
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
}

TEST_F(ScriptObjectUtility, AScriptableObjectManagedCodeHoldsSurvivesACollectionStillBound)
{
    ScriptFor("ScriptableRecorder");
    MonoObject* created = CreateScriptableObject("ScriptableRecorder");
    ASSERT_NE(created, nullptr);
    m_Scriptables.push_back(created);
    Object* native = ScriptingObjectToObject(created);
    ASSERT_NE(native, nullptr);
    UnloadUnusedAssets(true);
    EXPECT_EQ(Object::IDToPointer(native->GetInstanceID()), native);
    EXPECT_EQ(native->GetCachedScriptingObject(), created);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectWrapper*>(created)->cachedPtr, native) << "managed code must not see it destroyed";
}

TEST_F(ScriptObjectUtility, ScriptableObjectCreationReportsWhyItFailed)
{
    ScriptFor("LifecycleRecorder");
    LogRecorder log;
    EXPECT_EQ(CreateScriptableObject("LifecycleRecorder"), nullptr);
    EXPECT_EQ(log.Containing("Instance of LifecycleRecorder couldn't be created. The the script class needs to "
                                    "derive from ScriptableObject.")
                  .size(),
              1u);
    EXPECT_EQ(CreateScriptableObject("NoSuchClass"), nullptr);
    EXPECT_EQ(log.Containing("Instance of NoSuchClass couldn't be created because there is no script with that name.")
                  .size(),
              1u);
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr), nullptr);
    EXPECT_EQ(log.Containing("Instance couldn't be created because type was null.").size(), 1u);
}

// No bundle carries a script asset for the engine's own skin class: its script is made on demand,
// once, and engine classes that are no scriptable objects are still refused.
TEST_F(ScriptObjectUtility, AnEngineScriptableClassIsCreatedByNameWithoutAScriptAsset)
{
    LogRecorder log;
    MonoObject* first = CreateScriptableObject("GUISkin");
    ASSERT_NE(first, nullptr);
    m_Scriptables.push_back(first);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(first)), "GUISkin");
    MonoScript* script = GetMonoManager().FindMonoScriptByClassName("GUISkin");
    ASSERT_NE(script, nullptr);
    MonoObject* second = CreateScriptableObject("GUISkin");
    ASSERT_NE(second, nullptr);
    m_Scriptables.push_back(second);
    EXPECT_EQ(GetMonoManager().FindMonoScriptByClassName("GUISkin"), script);
    EXPECT_EQ(CreateScriptableObject("Transform"), nullptr);
    EXPECT_EQ(GetMonoManager().FindMonoScriptByClassName("Transform"), nullptr);
    EXPECT_EQ(log.Messages(LogType_Error).size(), 1u) << "only the refused Transform is reported";
}

// Whichever way comes first makes the skin's script: by type and by the managed new operator too, not
// only by name. Each way starts with no skin script, as a bundle does.
TEST_F(ScriptObjectUtility, AnEngineScriptableClassIsCreatedAlikeByNameByTypeAndByNew)
{
    MonoClass* skin = GetMonoManager().GetScriptingClass("GUISkin");
    ASSERT_NE(skin, nullptr);
    const std::pair<const char*, std::function<MonoObject*()>> ways[] = {
        {"by name", [] { return CreateScriptableObject("GUISkin"); }},
        {"by type", [skin] { return CreateScriptableObjectFromType(TypeOf(skin)); }},
        {"by new", [skin] {
             MonoObject* managed = mono_object_new(mono_domain_get(), skin);
             CreateNativeScriptableObject(managed);
             return managed;
         }},
    };
    for (const auto& [way, create] : ways)
    {
        if (MonoScript* left = GetMonoManager().FindMonoScriptByClassName("GUISkin"))
            DestroySingleObject(left);
        ASSERT_EQ(GetMonoManager().FindMonoScriptByClassName("GUISkin"), nullptr) << way;
        LogRecorder log;
        MonoObject* created = create();
        ASSERT_NE(created, nullptr) << way;
        auto* native = dynamic_cast<MonoBehaviour*>(ScriptingObjectToObject(created));
        ASSERT_NE(native, nullptr) << way << " left the object without a native side";
        EXPECT_EQ(native->GetInstance(), created) << way;
        EXPECT_EQ(native->GetScriptKind(), kScriptKindScriptableObject) << way;
        EXPECT_EQ(native->GetScript(), PPtr<MonoScript>(GetMonoManager().FindMonoScriptByClassName("GUISkin"))) << way;
        EXPECT_EQ(log.Messages(LogType_Error).size(), 0u) << way;
        DestroySingleObject(native);
    }
}

TEST_F(ScriptObjectUtility, ManagedNewGetsANativeObjectBoundToThatVeryObject)
{
    ScriptFor("ScriptableRecorder");
    MonoObject* managed = mono_object_new(mono_domain_get(), TestClass("ScriptableRecorder"));
    LogRecorder log;
    CreateNativeScriptableObject(managed);
    m_Scriptables.push_back(managed);
    EXPECT_EQ(log.Containing("ZorvoTests.ScriptableRecorder must be instantiated using the "
                                    "ScriptableObject.CreateInstance method instead of new ScriptableRecorder.")
                  .size(),
              1u);
    auto* native = static_cast<MonoBehaviour*>(ScriptingObjectToObject(managed));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetInstance(), managed);
    EXPECT_EQ(TakeTrace(), "so.OnEnable,so.Awake");

    CreateNativeScriptableObject(managed);
    EXPECT_EQ(log.Containing("must be instantiated").size(), 1u) << "an object with an instance ID is left alone";
}

TEST_F(ScriptObjectUtility, ObjectArraysLeaveOutOrKeepElementsWithoutWrapper)
{
    GameObject& first = MakeGameObject("first");
    GameObject& second = MakeGameObject("second");
    const std::vector<GameObject*> objects{&first, nullptr, &second};
    MonoClass* objectClass = ClassIDToScriptingClass(Object::kClassID);

    MonoArray* packed = ObjectsToScriptingArray(objectClass, objects, UnwrappedElements::kLeaveOut);
    ASSERT_EQ(mono_array_length(packed), 2u);
    EXPECT_EQ(mono_array_get(packed, MonoObject*, 0), ObjectToScriptingObject(&first));
    EXPECT_EQ(mono_array_get(packed, MonoObject*, 1), ObjectToScriptingObject(&second));

    MonoArray* aligned = ObjectsToScriptingArray(objectClass, objects, UnwrappedElements::kKeepAsNull);
    ASSERT_EQ(mono_array_length(aligned), 3u);
    EXPECT_EQ(mono_array_get(aligned, MonoObject*, 0), ObjectToScriptingObject(&first));
    EXPECT_EQ(mono_array_get(aligned, MonoObject*, 1), nullptr);
    EXPECT_EQ(mono_array_get(aligned, MonoObject*, 2), ObjectToScriptingObject(&second));
    EXPECT_EQ(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(aligned))), objectClass);
}
}
