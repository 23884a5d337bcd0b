#include "Tools/ContentBuilder/ControllerObjectBuilders.h"

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildCharacterController(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& controller = static_cast<CharacterController&>(object);
    return ApplyFloat(description, "radius", controller, &CharacterController::SetRadius, error) &&
           ApplyFloat(description, "height", controller, &CharacterController::SetHeight, error) &&
           ApplyFloat(description, "slopeLimit", controller, &CharacterController::SetSlopeLimit, error) &&
           ApplyFloat(description, "stepOffset", controller, &CharacterController::SetStepOffset, error) &&
           ApplyFloat(description, "skinWidth", controller, &CharacterController::SetSkinWidth, error) &&
           ApplyFloat(description, "minMoveDistance", controller, &CharacterController::SetMinMoveDistance, error) &&
           ApplyVector(description, "center", controller, &CharacterController::SetCenter, error);
}

bool ReadFrictionCurve(const nlohmann::json& description, const char* key, WheelFrictionCurve& curve, std::string& error)
{
    return ReadRecordFields(description, key,
                            {{"extremumSlip", &curve.extremumSlip},
                             {"extremumValue", &curve.extremumValue},
                             {"asymptoteSlip", &curve.asymptoteSlip},
                             {"asymptoteValue", &curve.asymptoteValue},
                             {"stiffness", &curve.stiffness}},
                            error);
}

bool BuildWheelCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& wheel = static_cast<WheelCollider&>(object);
    JointSpring spring = wheel.GetSuspensionSpring();
    WheelFrictionCurve forward = wheel.GetForwardFriction();
    WheelFrictionCurve sideways = wheel.GetSidewaysFriction();
    if (!ReadRecordFields(description, "suspensionSpring",
                          {{"spring", &spring.spring}, {"damper", &spring.damper}, {"targetPosition", &spring.targetPosition}},
                          error) ||
        !ReadFrictionCurve(description, "forwardFriction", forward, error) ||
        !ReadFrictionCurve(description, "sidewaysFriction", sideways, error))
        return false;
    wheel.SetSuspensionSpring(spring);
    wheel.SetForwardFriction(forward);
    wheel.SetSidewaysFriction(sideways);
    return ApplyFloat(description, "radius", wheel, &WheelCollider::SetRadius, error) &&
           ApplyFloat(description, "suspensionDistance", wheel, &WheelCollider::SetSuspensionDistance, error) &&
           ApplyFloat(description, "mass", wheel, &WheelCollider::SetMass, error) &&
           ApplyVector(description, "center", wheel, &WheelCollider::SetCenter, error);
}

bool BuildRaycastCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& ray = static_cast<RaycastCollider&>(object);
    return ApplyFloat(description, "length", ray, &RaycastCollider::SetLength, error) &&
           ApplyVector(description, "center", ray, &RaycastCollider::SetCenter, error);
}
} // namespace

void RegisterControllerObjectBuilders()
{
    RegisterObjectBuilder(CharacterController::kClassID, &BuildCharacterController);
    RegisterObjectBuilder(WheelCollider::kClassID, &BuildWheelCollider);
    RegisterObjectBuilder(RaycastCollider::kClassID, &BuildRaycastCollider);
}
