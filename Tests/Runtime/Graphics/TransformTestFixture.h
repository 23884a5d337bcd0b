#pragma once

// A registered object system with game objects and transforms, and a
// listener component that records every "OnTransformChanged" mask it hears.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class TransformChangeListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(TransformChangeListener, Zorvo::Component, 210, false)
public:
    explicit TransformChangeListener(MemoryLabel label) : Zorvo::Component(label) {}
    ~TransformChangeListener() override = default;

    std::vector<int> receivedMasks;
};

class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object of that name with a reset transform.
    Transform& MakeTransform(const std::string& name, Transform* parent = nullptr);
    Zorvo::GameObject& MakeGameObject(const std::string& name);
    TransformChangeListener& AddListener(Transform& transform);
    // A new component of class T on the transform's game object.
    template<class T>
    T& AddTestComponent(Transform& transform)
    {
        auto* component = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(component);
        transform.GetGameObject().AddComponentInternal(component);
        return *component;
    }
    // Links below root, each the only child of the one before, root counted
    // in depth; returns the last.
    Transform& ExtendChain(Transform& root, int depth);
    // A detached transform, for pure pose computations.
    Transform& MakeDetachedTransform();

    std::vector<Object*> m_Objects;
};

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f);
void ExpectNear(const Quaternionf& expected, const Quaternionf& actual, float tolerance = 1e-5f);
void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance = 1e-5f);
Quaternionf RotationAboutY(float degrees);
