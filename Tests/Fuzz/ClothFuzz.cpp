// libFuzzer target: the input split in two, the first part as a stored
// InteractiveCloth and the rest as the stored Mesh it is made from, each read
// with its class's own transfer. The cloth is then loaded on an active game
// object over a sphere collider, stepped, drawn from and rebuilt by its
// setters, in a new physics world and again in the one it left. Neither
// degenerate meshes (no triangles, NaN or huge positions, indices out of
// range) nor stored settings out of range may crash it or touch memory the
// cloth does not own.
//
// With ZORVO_CLOTH_FUZZ_SEEDS=DIR the target writes its seed corpus there (a
// plane and a sphere under reset and under tearable, bending settings) and exits.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/MeshObjectBuilders.h"

namespace
{
PhysicsManager* s_Physics = nullptr;

template<class T>
T* Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return object;
}

Zorvo::GameObject& MakeObject(const Vector3f& position)
{
    auto* gameObject = Make<Zorvo::GameObject>();
    gameObject->Activate();
    auto* transform = Make<Transform>();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    return *gameObject;
}

// The cloth's part of the input: its length in the first byte, as a share of the rest.
size_t ClothPart(const uint8_t* data, size_t size)
{
    return size == 0 ? 0 : (size - 1) * data[0] / 255;
}

void WriteSeed(const std::string& folder, const char* name, const char* shape, bool tearable)
{
    auto* cloth = Make<Zorvo::InteractiveCloth>();
    if (tearable)
    {
        cloth->SetTearFactor(0.5f);
        cloth->SetBendingStiffness(0.8f);
        cloth->SetPressure(1.0f);
    }
    Mesh* mesh = Make<Mesh>();
    std::string error;
    BuildMeshShape(shape, *mesh, error);
    const dynamic_array<uint8_t> clothBytes = WriteStoredObject(*cloth);
    const dynamic_array<uint8_t> meshBytes = WriteStoredObject(*mesh);
    std::string bytes(1, static_cast<char>(255 * clothBytes.size() / (clothBytes.size() + meshBytes.size())));
    bytes.append(clothBytes.begin(), clothBytes.end());
    bytes.append(meshBytes.begin(), meshBytes.end());
    if (FILE* file = std::fopen((folder + "/" + name).c_str(), "wb"))
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    Object::Delete(cloth);
    Object::Delete(mesh);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterGameObjectClasses();
    RegisterClass_Behaviour();
    RegisterClass_Transform();
    RegisterClass_TimeManager();
    RegisterClass_PhysicsManager();
    RegisterClass_Collider();
    RegisterClass_SphereCollider();
    RegisterClass_Mesh();
    Zorvo::RegisterClass_Cloth();
    Zorvo::RegisterClass_InteractiveCloth();
    StartRegisteredClasses();
    InitializeManagerContext();
    auto* time = Make<TimeManager>();
    s_Physics = Make<PhysicsManager>();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    SetManagerInContext(ManagerContext::kPhysicsManager, s_Physics);
    s_Physics->AfterLoad(0);
    if (const char* seeds = getenv("ZORVO_CLOTH_FUZZ_SEEDS"))
    {
        WriteSeed(seeds, "plane-reset", "plane", false);
        WriteSeed(seeds, "plane-tearable", "plane", true);
        WriteSeed(seeds, "sphere-tearable", "sphere", true);
        exit(0);
    }
    return 0;
}

namespace
{
void RunInput(const uint8_t* data, size_t size)
{
    const size_t clothSize = ClothPart(data, size);
    const uint8_t* clothData = size == 0 ? data : data + 1;
    Mesh* mesh = Make<Mesh>();
    ReadStoredObject(clothData + clothSize, size == 0 ? 0 : size - 1 - clothSize, *mesh);
    Zorvo::GameObject& ball = MakeObject(Vector3f(0, 0, 0));
    auto* sphere = Make<SphereCollider>();
    ball.AddComponentInternal(sphere);
    sphere->AfterLoad(Zorvo::kActivateAfterLoad);

    Zorvo::GameObject& holder = MakeObject(Vector3f(0, 1, 0));
    auto* cloth = Make<Zorvo::InteractiveCloth>();
    ReadStoredObject(clothData, clothSize, *cloth);
    cloth->GetAttachedColliders().resize(cloth->GetAttachedColliders().empty() ? 0 : 1);
    if (!cloth->GetAttachedColliders().empty())
        cloth->GetAttachedColliders()[0].m_Collider = sphere;
    holder.AddComponentInternal(cloth);
    cloth->SetMesh(mesh);
    cloth->AfterLoad(Zorvo::kActivateAfterLoad);
    for (int step = 0; step < 3; ++step)
    {
        cloth->FixedUpdate();
        s_Physics->FixedStep();
        cloth->CompleteRenderArrays();
        cloth->ClearNewMeshData();
    }
    cloth->AddForceAtPosition(Vector3f(0, 10, 0), Vector3f(0, 1, 0), 1.0f, 0);
    cloth->SetTearFactor(cloth->GetTearFactor() > 0.0f ? 0.0f : 0.5f);
    cloth->SetDensity(cloth->GetDensity() + 1.0f);
    cloth->SetSuspended(true);
    cloth->FixedUpdate();
    s_Physics->FixedStep();
    cloth->CompleteRenderArrays();
    cloth->DetachFromCollider(sphere);
    DestroyGameObjectHierarchy(holder);
    DestroyGameObjectHierarchy(ball);
    Object::Delete(mesh);
}
} // namespace

// Each input runs in a new world with the cloths' random numbers started again,
// so a run repeats, and then once more in the world the first run left behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    s_Physics->ResetWorld();
    Zorvo::Cloth::GetClothRandom().SetSeed(1);
    RunInput(data, size);
    RunInput(data, size);
    return 0;
}
