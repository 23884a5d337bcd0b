#include "Runtime/Filters/CreatePrimitive.h"

#include <iterator>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"

namespace
{
struct PrimitiveKind
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Indexed by the primitive type.
constexpr PrimitiveKind kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
    {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
};

template<class T>
T* FirstComponent(Zorvo::GameObject& gameObject)
{
    return static_cast<T*>(gameObject.FindComponent(T::kClassID));
}
} // namespace

Zorvo::GameObject* CreatePrimitive(int type)
{
    if (type < 0 || type >= static_cast<int>(std::size(kPrimitives)))
        return nullptr;
    const PrimitiveKind& kind = kPrimitives[type];
    Zorvo::GameObject* gameObject = CreateGameObjectWithComponents(kind.name, {"MeshFilter", kind.collider, "MeshRenderer"});
    if (MeshFilter* filter = FirstComponent<MeshFilter>(*gameObject))
        filter->SetSharedMesh(PPtr<Mesh>(GetBuiltinResource<Mesh>(kind.mesh)));
    // The collider is found by its class's name: physics lies above the renderers.
    if (Zorvo::Component* collider = gameObject->FindComponent(Object::StringToClassID(kind.collider)))
        ResetAndAwake(*collider);
    if (Renderer* renderer = FirstComponent<Renderer>(*gameObject))
        renderer->SetMaterial(PPtr<Zorvo::Material>(GetBuiltinResource<Zorvo::Material>("Default-Diffuse.mat")), 0);
    return gameObject;
}
