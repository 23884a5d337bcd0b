#include "Tests/Support/PhysicsTestSetup.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
template<class T>
T* Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return object;
}
} // namespace

PhysicsTestManagers StartPhysicsForTests(int (*registerClass)(), void (*registerMessageHandlers)())
{
    ResetObjectSystemForTests();
    Zorvo::ResetGameObjectStateForTests();
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TimeManager();
    RegisterClass_PhysicsManager();
    RegisterClass_Rigidbody();
    RegisterClass_Collider();
    RegisterClass_BoxCollider();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_MeshCollider();
    RegisterClass_Mesh();
    RegisterClass_PhysicMaterial();
    if (registerClass != nullptr)
        registerClass();
    StartRegisteredClasses(registerMessageHandlers);
    InitializeManagerContext();
    PhysicsTestManagers managers{Make<TimeManager>(), Make<PhysicsManager>()};
    SetManagerInContext(ManagerContext::kTimeManager, managers.time);
    SetManagerInContext(ManagerContext::kPhysicsManager, managers.physics);
    managers.physics->AfterLoad(0);
    return managers;
}

void StopPhysicsForTests()
{
    DeleteAllObjects();
    Object::CallClassCleanupFunctions();
    ResetManagerContextForTests();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

Transform& MakePhysicsObject(const Vector3f& position, const std::vector<int>& classIDs, Transform* parent)
{
    auto* gameObject = Make<Zorvo::GameObject>();
    gameObject->Activate();
    auto* transform = Make<Transform>();
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    transform->SetPosition(position);
    for (int classID : classIDs)
    {
        auto* component = static_cast<Zorvo::Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
        component->Reset();
        gameObject->AddComponentInternal(component);
        component->AfterLoad(Zorvo::kActivateAfterLoad);
    }
    return *transform;
}
