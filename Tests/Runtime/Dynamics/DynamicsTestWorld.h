#pragma once

// A physics world for component tests: the object system with the physics
// classes registered, a time and a physics manager in the context, and
// helpers that make active game objects and step the fixed step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

class DynamicsTestWorld : public ::testing::Test
{
protected:
    // The classes beyond the base physics ones, registered before start-up, then the message handlers.
    void StartWorld(const std::vector<int (*)()>& registrations, void (*registerHandlers)())
    {
        ResetLogStateForTests();
        m_Log.emplace();
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_TimeManager();
        RegisterClass_PhysicsManager();
        RegisterClass_Rigidbody();
        RegisterClass_Collider();
        RegisterClass_BoxCollider();
        RegisterClass_SphereCollider();
        RegisterClass_CapsuleCollider();
        for (int (*registration)() : registrations)
            registration();
        StartRegisteredClasses(registerHandlers);
        InitializeManagerContext();
        m_Time = Make<TimeManager>();
        m_Physics = Make<PhysicsManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
        m_Physics->AfterLoad(0);
    }

    void TearDown() override
    {
        StopRegisteredClasses();
        m_Log.reset();
        ResetLogStateForTests();
    }

    template<class T>
    T* Make()
    {
        return MakeResetObject<T>();
    }

    // An active game object at the position, with the components, each started as on activation.
    Transform& MakeObject(const std::string& name, const Vector3f& position, std::vector<int> classIDs)
    {
        return MakeActiveGameObject(name, position, classIDs);
    }

    template<class T>
    static T* Find(Transform& transform)
    {
        return static_cast<T*>(transform.GetGameObject().FindComponent(T::kClassID));
    }

    template<class T>
    static T& Get(Transform& transform)
    {
        return *Find<T>(transform);
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Physics->FixedStep();
    }

    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Physics = nullptr;
    std::optional<LogRecorder> m_Log;
};
