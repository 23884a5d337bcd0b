#include "Runtime/Dynamics/RegisterPhysicsClasses.h"

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SimpleJoints.h"
#include "Runtime/Dynamics/WheelCollider.h"

void RegisterPhysicsClasses()
{
    RegisterClass_PhysicsManager();
    RegisterClass_PhysicMaterial();
    RegisterClass_Rigidbody();
    RegisterClass_ConstantForce();
    RegisterClass_Collider();
    RegisterClass_BoxCollider();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_MeshCollider();
    RegisterClass_CharacterController();
    RegisterClass_WheelCollider();
    RegisterClass_RaycastCollider();
    Zorvo::RegisterClass_Joint();
    Zorvo::RegisterClass_FixedJoint();
    Zorvo::RegisterClass_HingeJoint();
    Zorvo::RegisterClass_SpringJoint();
    Zorvo::RegisterClass_CharacterJoint();
    Zorvo::RegisterClass_ConfigurableJoint();
    Zorvo::RegisterClass_Cloth();
    Zorvo::RegisterClass_InteractiveCloth();
    Zorvo::RegisterClass_SkinnedCloth();
}
