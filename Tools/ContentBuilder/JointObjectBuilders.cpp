#include "Tools/ContentBuilder/JointObjectBuilders.h"

#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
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

bool ReadSoftLimit(const nlohmann::json& description, const char* key, SoftJointLimit& limit, std::string& error)
{
    return ReadRecordFields(description, key,
                            {{"limit", &limit.limit}, {"bounciness", &limit.bounciness}, {"spring", &limit.spring},
                             {"damper", &limit.damper}},
                            error);
}

bool ReadDrive(const nlohmann::json& description, const char* key, JointDrive& drive, std::string& error)
{
    float mode = static_cast<float>(drive.mode);
    if (!ReadRecordFields(description, key,
                          {{"mode", &mode}, {"positionSpring", &drive.positionSpring},
                           {"positionDamper", &drive.positionDamper}, {"maximumForce", &drive.maximumForce}},
                          error))
        return false;
    drive.mode = static_cast<int>(mode);
    return true;
}

bool ReadIntSetting(const nlohmann::json& description, const char* key, int& setting, std::string& error)
{
    int64_t value = setting;
    if (!ReadOptionalInt(description, key, value, error))
        return false;
    setting = static_cast<int>(value);
    return true;
}

bool BuildCharacterJoint(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& joint = static_cast<Zorvo::CharacterJoint&>(object);
    SoftJointLimit low = joint.GetLowTwistLimit(), high = joint.GetHighTwistLimit();
    SoftJointLimit swing1 = joint.GetSwing1Limit(), swing2 = joint.GetSwing2Limit();
    if (!ReadSoftLimit(description, "lowTwistLimit", low, error) || !ReadSoftLimit(description, "highTwistLimit", high, error) ||
        !ReadSoftLimit(description, "swing1Limit", swing1, error) || !ReadSoftLimit(description, "swing2Limit", swing2, error))
        return false;
    joint.SetLowTwistLimit(low);
    joint.SetHighTwistLimit(high);
    joint.SetSwing1Limit(swing1);
    joint.SetSwing2Limit(swing2);
    return ApplyVector(description, "swingAxis", joint, &Zorvo::CharacterJoint::SetSwingAxis, error);
}

bool BuildConfigurableJoint(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& joint = static_cast<Zorvo::ConfigurableJoint&>(object);
    Zorvo::ConfigurableJoint::Settings s = joint.GetSettings();
    const std::pair<const char*, int*> integers[] = {
        {"xMotion", &s.xMotion}, {"yMotion", &s.yMotion}, {"zMotion", &s.zMotion},
        {"angularXMotion", &s.angularXMotion}, {"angularYMotion", &s.angularYMotion},
        {"angularZMotion", &s.angularZMotion}, {"rotationDriveMode", &s.rotationDriveMode},
        {"projectionMode", &s.projectionMode}};
    const std::pair<const char*, SoftJointLimit*> limits[] = {
        {"linearLimit", &s.linearLimit}, {"lowAngularXLimit", &s.lowAngularXLimit},
        {"highAngularXLimit", &s.highAngularXLimit}, {"angularYLimit", &s.angularYLimit},
        {"angularZLimit", &s.angularZLimit}};
    const std::pair<const char*, JointDrive*> drives[] = {
        {"xDrive", &s.xDrive}, {"yDrive", &s.yDrive}, {"zDrive", &s.zDrive}, {"angularXDrive", &s.angularXDrive},
        {"angularYZDrive", &s.angularYZDrive}, {"slerpDrive", &s.slerpDrive}};
    for (const auto& [key, field] : integers)
        if (!ReadIntSetting(description, key, *field, error))
            return false;
    for (const auto& [key, field] : limits)
        if (!ReadSoftLimit(description, key, *field, error))
            return false;
    for (const auto& [key, field] : drives)
        if (!ReadDrive(description, key, *field, error))
            return false;
    if (!ReadOptionalFloat(description, "projectionDistance", s.projectionDistance, error) ||
        !ReadOptionalFloat(description, "projectionAngle", s.projectionAngle, error))
        return false;
    joint.ChangeSettings([&s](Zorvo::ConfigurableJoint::Settings& settings) { settings = s; });
    Quaternionf rotation = joint.GetTargetRotation();
    if (!ReadOptionalFloats(description, "targetRotation", &rotation.x, 4, error))
        return false;
    joint.SetTargetRotation(rotation);
    return ApplyVector(description, "secondaryAxis", joint, &Zorvo::ConfigurableJoint::SetSecondaryAxis, error) &&
           ApplyVector(description, "targetPosition", joint, &Zorvo::ConfigurableJoint::SetTargetPosition, error) &&
           ApplyVector(description, "targetVelocity", joint, &Zorvo::ConfigurableJoint::SetTargetVelocity, error) &&
           ApplyVector(description, "targetAngularVelocity", joint, &Zorvo::ConfigurableJoint::SetTargetAngularVelocity,
                       error) &&
           ApplyBool(description, "configuredInWorldSpace", joint, &Zorvo::ConfigurableJoint::SetConfiguredInWorldSpace,
                     error) &&
           ApplyBool(description, "swapBodies", joint, &Zorvo::ConfigurableJoint::SetSwapBodies, error);
}
} // namespace

void RegisterJointObjectBuilders()
{
    RegisterObjectBuilder(Zorvo::Joint::kClassID, &BuildJoint);
    RegisterObjectBuilder(Zorvo::HingeJoint::kClassID, &BuildHingeJoint);
    RegisterObjectBuilder(Zorvo::SpringJoint::kClassID, &BuildSpringJoint);
    RegisterObjectBuilder(Zorvo::CharacterJoint::kClassID, &BuildCharacterJoint);
    RegisterObjectBuilder(Zorvo::ConfigurableJoint::kClassID, &BuildConfigurableJoint);
}
