#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshLayers.h"

// Registers the navigation classes, makes the layers manager and deletes every object it made.
class NavMeshClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_NavMesh();
        RegisterClass_NavMeshLayers();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        layers = Make<NavMeshLayers>();
        layers->Reset();
        SetManagerInContext(ManagerContext::kNavMeshLayers, layers);
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::Delete(*it);
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
    }
    template<class T> T* Make()
    {
        auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemNavigation, CreateLocked));
        m_Objects.push_back(object);
        return object;
    }

    NavMeshLayers* layers = nullptr;

private:
    std::vector<Object*> m_Objects;
};
