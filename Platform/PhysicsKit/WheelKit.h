#pragma once

// The physics kit's vehicle wheel, our own over Bullet: a ray down the
// suspension of a body's actor finds the ground; a damped spring holds the
// body up, and a tyre model turns the slip velocities along and across the
// rolling direction into forces through two friction curves, while motor and
// brake torques spin the wheel about its axle.

#include <cstdint>

#include "Platform/PhysicsKit/PhysicsJoints.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
// Force as a function of slip: rising to the extremum, falling to the asymptote, flat beyond; times the stiffness.
struct TireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
};

float EvaluateTireFunction(const TireFunctionDesc& function, float slip);

struct WheelDesc
{
    // The top of the suspension and the wheel's frame in the actor's frame: the
    // suspension runs down its Y axis and the wheel rolls along its Z axis.
    Vec3 localPosition;
    Quat localRotation;
    float radius = 1.0f;
    float suspensionTravel = 1.0f;
    SpringDesc suspension;
    float inverseWheelMass = 1.0f;
    TireFunctionDesc longitudalTireForceFunction;
    TireFunctionDesc lateralTireForceFunction;
    // The collision group (layer) whose partners the wheel rolls on.
    int group = 0;
    void* userData = nullptr;
};

struct WheelContactData
{
    Vec3 contactPoint;
    Vec3 contactNormal;
    Vec3 longitudalDirection;
    Vec3 lateralDirection;
    float contactForce = 0.0f;
    float longitudalSlip = 0.0f;
    float lateralSlip = 0.0f;
};

class Wheel
{
public:
    // Null for an actor without a body or a wheel of no size.
    static Wheel* create(Scene& scene, Actor& actor, const WheelDesc& desc);
    ~Wheel();
    Wheel(const Wheel&) = delete;
    Wheel& operator=(const Wheel&) = delete;

    Actor* getActor() const { return m_Actor; }
    void* userData() const { return m_Desc.userData; }
    const WheelDesc& getDesc() const { return m_Desc; }
    void setLocalPose(const Vec3& position, const Quat& rotation);
    void setRadius(float radius);
    void setSuspensionTravel(float travel);
    void setSuspension(const SpringDesc& spring) { m_Desc.suspension = spring; }
    void setInverseWheelMass(float inverseMass) { m_Desc.inverseWheelMass = inverseMass; }
    void setLongitudalTireForceFunction(const TireFunctionDesc& function) { m_Desc.longitudalTireForceFunction = function; }
    void setLateralTireForceFunction(const TireFunctionDesc& function) { m_Desc.lateralTireForceFunction = function; }
    void setMotorTorque(float torque) { m_MotorTorque = torque; }
    float getMotorTorque() const { return m_MotorTorque; }
    void setBrakeTorque(float torque) { m_BrakeTorque = torque; }
    float getBrakeTorque() const { return m_BrakeTorque; }
    // Radians about the suspension axis.
    void setSteerAngle(float angle) { m_SteerAngle = angle; }
    float getSteerAngle() const { return m_SteerAngle; }
    // Radians per second.
    float getAxleSpeed() const { return m_AxleSpeed; }
    // The shape the wheel stands on after the last step, with what the tyre did there; null in the air.
    Shape* getContact(WheelContactData& contact) const;

private:
    friend class Scene;
    Wheel(Scene& scene, Actor& actor, const WheelDesc& desc);
    // Suspension and tyre forces onto the body for a step of dt.
    void Step(float dt);

    Scene& m_Scene;
    Actor* m_Actor;
    WheelDesc m_Desc;
    float m_MotorTorque = 0.0f;
    float m_BrakeTorque = 0.0f;
    float m_SteerAngle = 0.0f;
    float m_AxleSpeed = 0.0f;
    Shape* m_ContactShape = nullptr;
    WheelContactData m_Contact;
};
} // namespace PhysicsKit
