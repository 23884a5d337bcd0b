// libFuzzer target: any bytes as a stored collider or as the mesh a mesh
// collider is made of. The first byte picks what the rest is read as (a box,
// sphere, capsule or mesh collider's own transfer; a mesh for a convex or a
// triangle-mesh collider) and whether a body carries it. The collider is then
// started on a game object in a physics world, stepped with a ball dropped
// onto it, and struck by rays and an overlap. Whatever was read, no pose may
// become NaN and no query may fail to return.
//
// With ZORVO_COLLIDER_FUZZ_SEEDS=DIR the target writes its seed corpus there
// (each collider kind as reset, and a cube and a sphere mesh for both mesh
// kinds) and exits.

#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/PhysicsTestSetup.h"
#include "Tools/ContentBuilder/MeshObjectBuilders.h"

namespace
{
enum InputKind
{
    kStoredBox,
    kStoredSphere,
    kStoredCapsule,
    kStoredMeshCollider,
    kConvexMesh,
    kTriangleMesh,
    kInputKindCount
};

// The first byte's bit that puts the collider on a body.
const uint8_t kOnBody = 0x80;

PhysicsManager* gPhysics = nullptr;

template<class T>
T* New(std::vector<Object*>& made)
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    made.push_back(object);
    return object;
}

Collider* NewCollider(int kind, std::vector<Object*>& made)
{
    switch (kind)
    {
    case kStoredBox:
        return New<BoxCollider>(made);
    case kStoredSphere:
        return New<SphereCollider>(made);
    case kStoredCapsule:
        return New<CapsuleCollider>(made);
    default:
        return New<MeshCollider>(made);
    }
}

void ReadCollider(int kind, const uint8_t* data, size_t size, Collider& collider)
{
    switch (kind)
    {
    case kStoredBox:
        ReadStoredObject(data, size, static_cast<BoxCollider&>(collider));
        break;
    case kStoredSphere:
        ReadStoredObject(data, size, static_cast<SphereCollider&>(collider));
        break;
    case kStoredCapsule:
        ReadStoredObject(data, size, static_cast<CapsuleCollider&>(collider));
        break;
    default:
        ReadStoredObject(data, size, static_cast<MeshCollider&>(collider));
        break;
    }
}

// An active game object at the position whose transform is made first.
Zorvo::GameObject& NewGameObject(const Vector3f& position, std::vector<Object*>& made)
{
    auto* gameObject = New<Zorvo::GameObject>(made);
    gameObject->Activate();
    auto* transform = New<Transform>(made);
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    return *gameObject;
}

void Start(Zorvo::GameObject& gameObject, Zorvo::Component& component)
{
    gameObject.AddComponentInternal(&component);
    component.AfterLoad(Zorvo::kActivateAfterLoad);
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void WriteSeed(const std::string& folder, const std::string& name, uint8_t first, const dynamic_array<uint8_t>& bytes)
{
    if (FILE* file = std::fopen((folder + "/" + name).c_str(), "wb"))
    {
        std::fwrite(&first, 1, 1, file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void WriteSeeds(const std::string& folder)
{
    std::vector<Object*> made;
    const char* names[] = {"box", "sphere", "capsule", "mesh-collider"};
    for (int kind = kStoredBox; kind <= kStoredMeshCollider; ++kind)
    {
        Collider* collider = NewCollider(kind, made);
        dynamic_array<uint8_t> bytes;
        switch (kind)
        {
        case kStoredBox:
            bytes = WriteStoredObject(static_cast<BoxCollider&>(*collider));
            break;
        case kStoredSphere:
            bytes = WriteStoredObject(static_cast<SphereCollider&>(*collider));
            break;
        case kStoredCapsule:
            bytes = WriteStoredObject(static_cast<CapsuleCollider&>(*collider));
            break;
        default:
            bytes = WriteStoredObject(static_cast<MeshCollider&>(*collider));
            break;
        }
        WriteSeed(folder, names[kind], static_cast<uint8_t>(kind), bytes);
        WriteSeed(folder, std::string(names[kind]) + "-body", static_cast<uint8_t>(kind | kOnBody), bytes);
    }
    for (const char* shape : {"cube", "sphere"})
    {
        Mesh* mesh = New<Mesh>(made);
        std::string error;
        BuildMeshShape(shape, *mesh, error);
        const dynamic_array<uint8_t> bytes = WriteStoredObject(*mesh);
        WriteSeed(folder, std::string("convex-") + shape, kConvexMesh | kOnBody, bytes);
        WriteSeed(folder, std::string("triangles-") + shape, kTriangleMesh, bytes);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        Object::Delete(*it);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gPhysics = StartPhysicsForTests().physics;
    if (const char* seeds = getenv("ZORVO_COLLIDER_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int kind = (data[0] & ~kOnBody) % kInputKindCount;
    const bool onBody = (data[0] & kOnBody) != 0;
    std::vector<Object*> made;

    Zorvo::GameObject& holder = NewGameObject(Vector3f(0, 0, 0), made);
    Collider* collider = NewCollider(kind, made);
    if (kind == kConvexMesh || kind == kTriangleMesh)
    {
        Mesh* mesh = New<Mesh>(made);
        ReadStoredObject(data + 1, size - 1, *mesh);
        auto* meshCollider = static_cast<MeshCollider*>(collider);
        meshCollider->SetConvex(kind == kConvexMesh);
        meshCollider->SetSharedMesh(PPtr<Mesh>(mesh));
    }
    else
    {
        ReadCollider(kind, data + 1, size - 1, *collider);
    }
    Rigidbody* body = nullptr;
    if (onBody)
    {
        body = New<Rigidbody>(made);
        Start(holder, *body);
    }
    Start(holder, *collider);

    Zorvo::GameObject& ball = NewGameObject(Vector3f(0, 3, 0), made);
    Start(ball, *New<SphereCollider>(made));
    auto* ballBody = New<Rigidbody>(made);
    Start(ball, *ballBody);

    for (int i = 0; i < 10; ++i)
        gPhysics->FixedStep();
    if (!IsFinite(ballBody->GetPosition()) || (body != nullptr && !IsFinite(body->GetPosition())))
        abort();

    RaycastHit hit;
    collider->Raycast(Ray(Vector3f(0, 10, 0), Vector3f(0, -1, 0)), 20.0f, hit);
    for (const RaycastHit& each : gPhysics->RaycastAll(Ray(Vector3f(0.1f, -10, 0.2f), Vector3f(0, 1, 0)), 20.0f, -1))
        if (!IsFinite(each.point) || !std::isfinite(each.distance))
            abort();
    gPhysics->OverlapSphere(Vector3f(0, 0, 0), 2.0f, -1);
    collider->GetWorldBounds();
    collider->ClosestPointOnBounds(Vector3f(5, 5, 5));

    for (auto it = made.rbegin(); it != made.rend(); ++it)
        Object::Delete(*it);
    return 0;
}
