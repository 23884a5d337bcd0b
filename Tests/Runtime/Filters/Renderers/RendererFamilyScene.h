#pragma once

// The camera test level with the line, trail, cloth and projector classes
// (and the delayed-call manager, for autodestructing trails) registered too,
// and a helper that puts a new component on a game object
// as adding a component does.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"

// Registers the classes before the level registers the rest.
struct RendererFamilyClasses
{
    RendererFamilyClasses();
};

struct RendererFamilyScene
{
    explicit RendererFamilyScene(int size = 32) : scene(size) {}
    // The level's camera as the one being rendered.
    void MakeCurrent() const;

    RendererFamilyClasses classes;
    CameraRenderScene scene;
};

template<class T>
T& AddRenderer(Transform& transform)
{
    auto* component = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    component->Reset();
    component->PostReset();
    transform.GetGameObject().AddComponentInternal(component);
    return *component;
}
