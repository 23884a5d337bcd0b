#pragma once

// Shared set-up of the scene tests: a fresh class registry, message
// numbering and message tables per test, a log of reported messages, test
// component classes that stand in for engine classes by class ID, and a
// transform hierarchy stand-in for recursive activation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

namespace SceneTest
{
// What the test components were told, in order: "<name>:<event>".
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// A component reporting as any engine class: the registry's listed
// hierarchy then answers derivation questions for it.
class RecordingComponent : public Zorvo::Component
{
public:
    explicit RecordingComponent(MemoryLabel label) : Zorvo::Component(label) {}

    int GetClassID() const override { return classID; }
    void AfterLoad(int mode) override { Events().push_back(tag + ":AfterLoad" + std::to_string(mode)); }
    void Deactivate(int operation) override { Events().push_back(tag + ":Deactivate" + std::to_string(operation)); }
    void BeforeDestroy() override { Events().push_back(tag + ":BeforeDestroy"); }
    int GetMessageMask() override { return messageMask; }
    void MessageMaskChanged(int mask) override { Events().push_back(tag + ":MaskChanged" + std::to_string(mask)); }

    int classID = Zorvo::Component::kClassID;
    std::string tag;
    int messageMask = 0;
};

// Parent game object -> children in child order.
inline std::map<Zorvo::GameObject*, std::vector<Zorvo::GameObject*>>& Hierarchy()
{
    static std::map<Zorvo::GameObject*, std::vector<Zorvo::GameObject*>> hierarchy;
    return hierarchy;
}

inline void ChildrenFromHierarchy(Zorvo::GameObject& parent, std::vector<Zorvo::GameObject*>& children)
{
    const auto found = Hierarchy().find(&parent);
    if (found != Hierarchy().end())
        children = found->second;
}

class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder's hooks go in after the reset, which would remove them.
        ResetLogStateForTests();
        m_Log.emplace();
        Events().clear();
        Hierarchy().clear();
        ResetObjectSystemForTests();
        Zorvo::ResetGameObjectStateForTests();
        ResetManagerContextForTests();
        Zorvo::SetChildGameObjectsFunction(&ChildrenFromHierarchy);

        RegisterGameObjectClasses();
        RegisterClasses();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        Zorvo::GameObject::InitializeMessageIdentifiers();
        Object::CallClassInitFunctions();
        RegisterMessageHandlers();
        Zorvo::GameObject::InitializeMessageHandlers();
    }

    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        Object::CallClassCleanupFunctions();
        Zorvo::ResetGameObjectStateForTests();
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
        m_Log.reset();
        ResetLogStateForTests();
    }

    // Every report since the set-up.
    const LogRecorder& Log() const { return *m_Log; }

    // Classes with code of their own register here, before the listed ones.
    virtual void RegisterClasses() {}
    // Handlers go in after the class initialisation, as at start-up.
    virtual void RegisterMessageHandlers() {}

    // Made through the object system; destroyed at tear-down, latest first.
    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, "Tests/Runtime/BaseClasses", __LINE__));
        Object::AllocateAndAssignInstanceID(object);
        m_Objects.push_back(object);
        return object;
    }

    void Destroy(Object* object)
    {
        m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), object), m_Objects.end());
        DestroySingleObject(object);
    }

    Zorvo::GameObject* MakeGameObject(const std::string& name, bool active)
    {
        Zorvo::GameObject* gameObject = Make<Zorvo::GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        if (active)
            gameObject->Activate();
        return gameObject;
    }

    RecordingComponent* MakeComponent(int classID, const std::string& tag)
    {
        RecordingComponent* component = Make<RecordingComponent>();
        component->classID = classID;
        component->tag = tag;
        return component;
    }

    std::vector<Object*> m_Objects;

private:
    std::optional<LogRecorder> m_Log;
};
} // namespace SceneTest
