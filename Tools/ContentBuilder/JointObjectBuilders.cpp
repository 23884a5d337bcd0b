#include "Tools/ContentBuilder/JointObjectBuilders.h"

#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SimpleJoints.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildJoint(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& joint = static_cast<Zorvo::Joint&>(object);
    PPtr<Rigidbody> body = joint.GetConnectedBody();
    if (!ReadReference(description, "connectedBody", context, body, error))
        return false;
    joint.SetConnectedBody(body);
    return ApplyVector(description, "anchor", joint, &Zorvo::Joint::SetAnchor, error) &&
           ApplyVector(description, "axis", joint, &Zorvo::Joint::SetAxis, error) &&
           ApplyFloat(description, "breakForce", joint, &Zorvo::Joint::SetBreakForce, error) &&
           ApplyFloat(description, "breakTorque", joint, &Zorvo::Joint::SetBreakTorque, error);
}

bool BuildHingeJoint(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& hinge = static_cast<Zorvo::HingeJoint&>(object);
    JointLimits limits = hinge.GetLimits();
    JointMotor motor = hinge.GetMotor();
    float freeSpin = static_cast<float>(motor.freeSpin);
    JointSpring spring = hinge.GetSpring();
    if (!ReadRecordFields(description, "limits",
                          {{"min", &limits.min}, {"max", &limits.max}, {"minBounce", &limits.minBounce},
                           {"maxBounce", &limits.maxBounce}},
                          error) ||
        !ReadRecordFields(description, "motor",
                          {{"targetVelocity", &motor.targetVelocity}, {"force", &motor.force}, {"freeSpin", &freeSpin}},
                          error) ||
        !ReadRecordFields(description, "spring",
                          {{"spring", &spring.spring}, {"damper", &spring.damper}, {"targetPosition", &spring.targetPosition}},
                          error))
        return false;
    motor.freeSpin = freeSpin != 0.0f ? 1 : 0;
    hinge.SetLimits(limits);
    hinge.SetMotor(motor);
    hinge.SetSpring(spring);
    return ApplyBool(description, "useLimits", hinge, &Zorvo::HingeJoint::SetUseLimits, error) &&
           ApplyBool(description, "useMotor", hinge, &Zorvo::HingeJoint::SetUseMotor, error) &&
           ApplyBool(description, "useSpring", hinge, &Zorvo::HingeJoint::SetUseSpring, error);
}

bool BuildSpringJoint(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& spring = static_cast<Zorvo::SpringJoint&>(object);
    return ApplyFloat(description, "spring", spring, &Zorvo::SpringJoint::SetSpring, error) &&
           ApplyFloat(description, "damper", spring, &Zorvo::SpringJoint::SetDamper, error) &&
           ApplyFloat(description, "minDistance", spring, &Zorvo::SpringJoint::SetMinDistance, error) &&
           ApplyFloat(description, "maxDistance", spring, &Zorvo::SpringJoint::SetMaxDistance, error);
}
} // namespace

void RegisterJointObjectBuilders()
{
    RegisterObjectBuilder(Zorvo::Joint::kClassID, &BuildJoint);
    RegisterObjectBuilder(Zorvo::HingeJoint::kClassID, &BuildHingeJoint);
    RegisterObjectBuilder(Zorvo::SpringJoint::kClassID, &BuildSpringJoint);
}
