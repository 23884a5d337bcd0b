#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/SimpleJoints.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"
#include "Tests/Support/MemberValueWalk.h"

using Zorvo::CharacterJoint;
using Zorvo::ConfigurableJoint;
using Zorvo::HingeJoint;
using Zorvo::SpringJoint;

// Each physics member, stored or set by a script, refused by the same range: not a number, an
// infinity where none is meant, and a finite number past what it can mean (a 1e30 kg body falls
// through the ground, a 1e30 m collider hangs in the air, a spring of 1e30 flings its body away).
class PhysicsMemberRangeTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        StartWorld({&RegisterClass_PhysicMaterial, &RegisterClass_Behaviour, &RegisterClass_ConstantForce,
                    &RegisterClass_CharacterController, &RegisterClass_WheelCollider, &Zorvo::RegisterClass_Joint,
                    &Zorvo::RegisterClass_HingeJoint, &Zorvo::RegisterClass_SpringJoint,
                    &Zorvo::RegisterClass_CharacterJoint, &Zorvo::RegisterClass_ConfigurableJoint},
                   nullptr);
    }

    // A component of its own game object, loaded as a player load does; its refusals name it on their second line.
    template<class T>
    MemberWalk<T> Walk(std::vector<int> alongside = {})
    {
        alongside.push_back(T::kClassID);
        return MemberWalk<T>{
            [this, alongside]() -> T& { return Get<T>(MakeObject("part", Vector3f(0, 0, 0), alongside)); },
            [](T& object) {
                object.CheckConsistency();
                object.AfterLoad(0);
            },
            &NamesMember<T>};
    }

    // A material of its own, loaded as a player load does.
    MemberWalk<PhysicMaterial> MaterialWalk()
    {
        return MemberWalk<PhysicMaterial>{[this]() -> PhysicMaterial& {
                                              PhysicMaterial& material = *Make<PhysicMaterial>();
                                              material.SetName("surface");
                                              return material;
                                          },
                                          [](PhysicMaterial& material) { material.AfterLoad(0); },
                                          &NamesMember<PhysicMaterial>};
    }

    template<class T>
    static bool NamesMember(const T& object, const std::string& member, const std::vector<RecordedLog>& logs)
    {
        const std::string named = "\n" + Object::GetClassName(object) + " \"" + object.GetName() + "\", ";
        for (const RecordedLog& log : logs)
            if (log.message.size() > named.size() + member.size() &&
                log.message.compare(log.message.size() - member.size(), member.size(), member) == 0 &&
                log.message.find(named) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(PhysicsMemberRangeTest, BodiesAndCollidersRefuseWhatTheyCannotMeanEitherWay)
{
    WalkMembers<Rigidbody>(*m_Log, Walk<Rigidbody>(),
                           {{"m_Mass", "mass", [](Rigidbody& b, float v) { b.SetMass(v); },
                             [](const Rigidbody& b) { return b.GetMass(); }, 1e30f},
                            {"m_Drag", "drag", [](Rigidbody& b, float v) { b.SetDrag(v); },
                             [](const Rigidbody& b) { return b.GetDrag(); }, -1.0f}});
    WalkMembers<SphereCollider>(*m_Log, Walk<SphereCollider>(),
                                {{"m_Radius", "radius", [](SphereCollider& c, float v) { c.SetRadius(v); },
                                  [](const SphereCollider& c) { return c.GetRadius(); }, 1e30f},
                                 {"m_Center", "center", [](SphereCollider& c, float v) { c.SetCenter({0, v, 0}); },
                                  [](const SphereCollider& c) { return c.GetCenter().y; }, 1e30f}});
    WalkMembers<BoxCollider>(*m_Log, Walk<BoxCollider>(),
                             {{"m_Size", "size", [](BoxCollider& c, float v) { c.SetSize({1, v, 1}); },
                               [](const BoxCollider& c) { return c.GetSize().y; }, 1e30f}});
    WalkMembers<CapsuleCollider>(*m_Log, Walk<CapsuleCollider>(),
                                 {{"m_Radius", "radius", [](CapsuleCollider& c, float v) { c.SetRadius(v); },
                                   [](const CapsuleCollider& c) { return c.GetRadius(); }, 1e30f},
                                  {"m_Height", "height", [](CapsuleCollider& c, float v) { c.SetHeight(v); },
                                   [](const CapsuleCollider& c) { return c.GetHeight(); }, 1e30f}});
    using CC = CharacterController;
    WalkMembers<CC>(*m_Log, Walk<CC>(),
                    {{"m_SlopeLimit", "slopeLimit", [](CC& c, float v) { c.SetSlopeLimit(v); },
                      [](const CC& c) { return c.GetSlopeLimit(); }, 200.0f},
                     {"m_StepOffset", "stepOffset", [](CC& c, float v) { c.SetStepOffset(v); },
                      [](const CC& c) { return c.GetStepOffset(); }, -5.0f},
                     {"m_Center", "center", [](CC& c, float v) { c.SetCenter({v, 0, 0}); },
                      [](const CC& c) { return c.GetCenter().x; }, 1e30f}});
}

TEST_F(PhysicsMemberRangeTest, WheelsRefuseWhatTheyCannotMeanEitherWay)
{
    using W = WheelCollider;
    const auto body = std::vector<int>{Rigidbody::kClassID};
    WalkMembers<W>(*m_Log, Walk<W>(body),
                   {{"m_Radius", "radius", [](W& w, float v) { w.SetRadius(v); },
                     [](const W& w) { return w.GetRadius(); }, -1.0f},
                    {"m_SuspensionDistance", "suspensionDistance", [](W& w, float v) { w.SetSuspensionDistance(v); },
                     [](const W& w) { return w.GetSuspensionDistance(); }, 1e30f},
                    {"m_Mass", "mass", [](W& w, float v) { w.SetMass(v); }, [](const W& w) { return w.GetMass(); },
                     1e30f},
                    {"m_SuspensionSpring.spring", "suspensionSpring.spring",
                     [](W& w, float v) { w.SetSuspensionSpring(JointSpring{v, 0.0f, 0.0f}); },
                     [](const W& w) { return w.GetSuspensionSpring().spring; }, -100.0f},
                    {"m_ForwardFriction.extremumSlip", "forwardFriction.extremumSlip",
                     [](W& w, float v) {
                         WheelFrictionCurve curve = w.GetForwardFriction();
                         curve.extremumSlip = v;
                         w.SetForwardFriction(curve);
                     },
                     [](const W& w) { return w.GetForwardFriction().extremumSlip; }, -3.0f},
                    {"m_SidewaysFriction.stiffnessFactor", "sidewaysFriction.stiffnessFactor",
                     [](W& w, float v) {
                         WheelFrictionCurve curve = w.GetSidewaysFriction();
                         curve.stiffness = v;
                         w.SetSidewaysFriction(curve);
                     },
                     [](const W& w) { return w.GetSidewaysFriction().stiffness; }, -1.0f},
                    {nullptr, "motorTorque", [](W& w, float v) { w.SetMotorTorque(v); },
                     [](const W& w) { return w.GetMotorTorque(); }},
                    {nullptr, "brakeTorque", [](W& w, float v) { w.SetBrakeTorque(v); },
                     [](const W& w) { return w.GetBrakeTorque(); }, -1e30f},
                    {nullptr, "steerAngle", [](W& w, float v) { w.SetSteerAngle(v); },
                     [](const W& w) { return w.GetSteerAngle(); }}});
}

TEST_F(PhysicsMemberRangeTest, HingeAndSpringJointsRefuseWhatTheyCannotMeanEitherWay)
{
    const auto body = std::vector<int>{Rigidbody::kClassID};
    using H = HingeJoint;
    WalkMembers<H>(
        *m_Log, Walk<H>(body),
        {{"m_BreakForce", "breakForce", [](H& j, float v) { j.SetBreakForce(v); },
          [](const H& j) { return j.GetBreakForce(); }, -5.0f, true},
         {"m_BreakTorque", "breakTorque", [](H& j, float v) { j.SetBreakTorque(v); },
          [](const H& j) { return j.GetBreakTorque(); }, -5.0f, true},
         {"m_Anchor", "anchor", [](H& j, float v) { j.SetAnchor({v, 0, 0}); },
          [](const H& j) { return j.GetAnchor().x; }, 1e30f},
         {"m_Axis", "axis", [](H& j, float v) { j.SetAxis({1, v, 0}); }, [](const H& j) { return j.GetAxis().y; },
          1e30f},
         {"m_Limits.min", "limits.min",
          [](H& j, float v) {
              JointLimits limits = j.GetLimits();
              limits.min = v;
              j.SetLimits(limits);
          },
          [](const H& j) { return j.GetLimits().min; }, -1e30f},
         {"m_Limits.maxBounce", "limits.maxBounce",
          [](H& j, float v) {
              JointLimits limits = j.GetLimits();
              limits.maxBounce = v;
              j.SetLimits(limits);
          },
          [](const H& j) { return j.GetLimits().maxBounce; }, 5.0f},
         {"m_Motor.force", "motor.force",
          [](H& j, float v) {
              JointMotor motor = j.GetMotor();
              motor.force = v;
              j.SetMotor(motor);
          },
          [](const H& j) { return j.GetMotor().force; }, -1.0f, true},
         {"m_Motor.targetVelocity", "motor.targetVelocity",
          [](H& j, float v) {
              JointMotor motor = j.GetMotor();
              motor.targetVelocity = v;
              j.SetMotor(motor);
          },
          [](const H& j) { return j.GetMotor().targetVelocity; }},
         {"m_Spring.spring", "spring.spring",
          [](H& j, float v) {
              JointSpring spring = j.GetSpring();
              spring.spring = v;
              j.SetSpring(spring);
          },
          [](const H& j) { return j.GetSpring().spring; }, -100.0f},
         {"m_Spring.damper", "spring.damper",
          [](H& j, float v) {
              JointSpring spring = j.GetSpring();
              spring.damper = v;
              j.SetSpring(spring);
          },
          [](const H& j) { return j.GetSpring().damper; }, 1e30f}});
    using S = SpringJoint;
    WalkMembers<S>(*m_Log, Walk<S>(body),
                   {{"m_Spring", "spring", [](S& j, float v) { j.SetSpring(v); },
                     [](const S& j) { return j.GetSpring(); }, 1e30f},
                    {"m_Damper", "damper", [](S& j, float v) { j.SetDamper(v); },
                     [](const S& j) { return j.GetDamper(); }, -1.0f},
                    {"m_MinDistance", "minDistance", [](S& j, float v) { j.SetMinDistance(v); },
                     [](const S& j) { return j.GetMinDistance(); }, -1.0f},
                    {"m_MaxDistance", "maxDistance", [](S& j, float v) { j.SetMaxDistance(v); },
                     [](const S& j) { return j.GetMaxDistance(); }, 1e30f}});
}

TEST_F(PhysicsMemberRangeTest, CharacterAndConfigurableJointsRefuseWhatTheyCannotMeanEitherWay)
{
    const auto body = std::vector<int>{Rigidbody::kClassID};
    using C = CharacterJoint;
    WalkMembers<C>(*m_Log, Walk<C>(body),
                   {{"m_SwingAxis", "swingAxis", [](C& j, float v) { j.SetSwingAxis({0, 1, v}); },
                     [](const C& j) { return j.GetSwingAxis().z; }, 1e30f},
                    {"m_LowTwistLimit.limit", "lowTwistLimit.limit",
                     [](C& j, float v) { j.SetLowTwistLimit(SoftJointLimit{v}); },
                     [](const C& j) { return j.GetLowTwistLimit().limit; }},
                    {"m_Swing1Limit.spring", "swing1Limit.spring",
                     [](C& j, float v) { j.SetSwing1Limit(SoftJointLimit{40.0f, 0.0f, v}); },
                     [](const C& j) { return j.GetSwing1Limit().spring; }, -1.0f},
                    {nullptr, "swing2Limit.limit", [](C& j, float v) { j.SetSwing2Limit(SoftJointLimit{v}); },
                     [](const C& j) { return j.GetSwing2Limit().limit; }},
                    {nullptr, "rotationDrive.maximumForce",
                     [](C& j, float v) { j.SetRotationDrive(JointDrive{0, 0.0f, 0.0f, v}); },
                     [](const C& j) { return j.GetRotationDrive().maximumForce; }, -1.0f, true},
                    {nullptr, "targetRotation",
                     [](C& j, float v) { j.SetTargetRotation(Quaternionf(v, 0.0f, 0.0f, 1.0f)); },
                     [](const C& j) { return j.GetTargetRotation().x; }}});
    using G = ConfigurableJoint;
    WalkMembers<G>(
        *m_Log, Walk<G>(body),
        {{"m_TargetPosition", "targetPosition", [](G& j, float v) { j.SetTargetPosition({v, 0, 0}); },
          [](const G& j) { return j.GetTargetPosition().x; }, 1e30f},
         {"m_SecondaryAxis", "secondaryAxis", [](G& j, float v) { j.SetSecondaryAxis({0, 1, v}); },
          [](const G& j) { return j.GetSecondaryAxis().z; }, 1e30f},
         {"m_ProjectionDistance", "projectionDistance",
          [](G& j, float v) { j.ChangeSettings([v](auto& s) { s.projectionDistance = v; }); },
          [](const G& j) { return j.GetSettings().projectionDistance; }, -5.0f},
         {"m_ProjectionAngle", "projectionAngle",
          [](G& j, float v) { j.ChangeSettings([v](auto& s) { s.projectionAngle = v; }); },
          [](const G& j) { return j.GetSettings().projectionAngle; }, -5.0f},
         {"m_LinearLimit.limit", "linearLimit.limit",
          [](G& j, float v) { j.ChangeSettings([v](auto& s) { s.linearLimit.limit = v; }); },
          [](const G& j) { return j.GetSettings().linearLimit.limit; }, -1.0f},
         {"m_XDrive.positionSpring", "xDrive.positionSpring",
          [](G& j, float v) { j.ChangeSettings([v](auto& s) { s.xDrive.positionSpring = v; }); },
          [](const G& j) { return j.GetSettings().xDrive.positionSpring; }, 1e30f},
         {"m_SlerpDrive.maximumForce", "slerpDrive.maximumForce",
          [](G& j, float v) { j.ChangeSettings([v](auto& s) { s.slerpDrive.maximumForce = v; }); },
          [](const G& j) { return j.GetSettings().slerpDrive.maximumForce; }, -1.0f, true}});
}

// A body's modes past their enums and its freeze flags with bits that are no flag, stored or set: said by name,
// a mode kept, the flags taken without the bits that are none.
TEST_F(PhysicsMemberRangeTest, BodyModesAndFlagsOutsideTheirEnumsAreRefusedEitherWay)
{
    using B = Rigidbody;
    WalkChoices<B>(*m_Log, Walk<B>(),
                   {{"m_Interpolate", "interpolation", [](B& b, int v) { b.SetInterpolation(v); },
                     [](const B& b) { return b.GetInterpolation(); }, kInterpolate, kExtrapolate, {3, 77}},
                    {"m_CollisionDetection", "collisionDetectionMode", [](B& b, int v) { b.SetCollisionDetectionMode(v); },
                     [](const B& b) { return b.GetCollisionDetectionMode(); }, 1, 2, {3, 77}},
                    // Bit 0 and bit 7 are no freeze flag: with the other flags clear, what remains is none.
                    {"m_Constraints", "constraints", [](B& b, int v) { b.SetConstraints(v); },
                     [](const B& b) { return b.GetConstraints(); }, 2, 0, {1, 128, 129}}});
    using M = PhysicMaterial;
    WalkChoices<M>(*m_Log, MaterialWalk(),
                   {{"frictionCombine", "frictionCombine", [](M& m, int v) { m.SetFrictionCombine(v); },
                     [](const M& m) { return m.GetFrictionCombine(); }, 1, 3, {4, 77}},
                    {"bounceCombine", "bounceCombine", [](M& m, int v) { m.SetBounceCombine(v); },
                     [](const M& m) { return m.GetBounceCombine(); }, 1, 3, {4, 77}}});

    B& body = Get<B>(MakeObject("ball", Vector3f(0, 0, 0), {B::kClassID}));
    body.SetConstraints(77);
    EXPECT_EQ(body.GetConstraints(), 76);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 77 holds bits 0x1 that are no flags of it; they are dropped.\n"
                           "Rigidbody \"ball\", constraints"),
              1u);

    // A force of a mode that is none moves nothing, and says so.
    const std::pair<const char*, std::function<void()>> pushes[] = {
        {"AddForce", [&body]() { body.AddForce(Vector3f(0, 0, 4), 77); }},
        {"AddTorque", [&body]() { body.AddTorque(Vector3f(0, 0, 4), 77); }},
        {"AddForceAtPosition", [&body]() { body.AddForceAtPosition(Vector3f(0, 0, 4), Vector3f(0, 1, 0), 77); }}};
    for (const auto& [call, push] : pushes)
    {
        push();
        EXPECT_EQ(m_Log->Count(std::string("Invalid parameter because 77 is not one of 0 to 5.\nRigidbody \"ball\", ") +
                               call + " mode"),
                  1u);
    }
    EXPECT_EQ(body.GetVelocity(), Vector3f::zero);
}

// A motion, projection or drive mode past its enum is refused, and the setting keeps its mode.
TEST_F(PhysicsMemberRangeTest, ModesOutsideTheirEnumsAreRefusedEitherWay)
{
    using G = ConfigurableJoint;
    G& joint = Get<G>(MakeObject("six", Vector3f(0, 0, 0), {Rigidbody::kClassID, G::kClassID}));
    joint.ChangeSettings([](auto& s) {
        s.xMotion = 77;
        s.projectionMode = -1;
        s.xDrive.mode = 9;
    });
    EXPECT_EQ(joint.GetSettings().xMotion, PhysicsKit::kMotionFree);
    EXPECT_EQ(joint.GetSettings().projectionMode, 0);
    EXPECT_EQ(joint.GetSettings().xDrive.mode, 0);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 77 is not one of 0 to 2.\nConfigurableJoint \"six\", xMotion"), 1u);
    EXPECT_EQ(m_Log->Count("Invalid parameter because -1 is not one of 0 to 2.\nConfigurableJoint \"six\", projectionMode"),
              1u);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 9 is not one of 0 to 3.\nConfigurableJoint \"six\", xDrive.mode"),
              1u);

    Rigidbody& body = Get<Rigidbody>(MakeObject("ball", Vector3f(0, 0, 0), {Rigidbody::kClassID}));
    body.SetInterpolation(77);
    body.SetCollisionDetectionMode(3);
    EXPECT_EQ(body.GetInterpolation(), 0);
    EXPECT_EQ(body.GetCollisionDetectionMode(), 0);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 77 is not one of 0 to 2.\nRigidbody \"ball\", interpolation"), 1u);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 3 is not one of 0 to 2.\nRigidbody \"ball\", collisionDetectionMode"),
              1u);

    PhysicMaterial& material = *Make<PhysicMaterial>();
    material.SetName("surface");
    material.SetFrictionCombine(4);
    material.SetBounceCombine(-1);
    EXPECT_EQ(material.GetFrictionCombine(), 0);
    EXPECT_EQ(material.GetBounceCombine(), 0);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 4 is not one of 0 to 3.\nPhysicMaterial \"surface\", frictionCombine"),
              1u);
    EXPECT_EQ(m_Log->Count("Invalid parameter because -1 is not one of 0 to 3.\nPhysicMaterial \"surface\", bounceCombine"),
              1u);

    CapsuleCollider& capsule = Get<CapsuleCollider>(MakeObject("pill", Vector3f(0, 0, 0), {CapsuleCollider::kClassID}));
    capsule.SetDirection(77);
    EXPECT_EQ(capsule.GetDirection(), 1);
    EXPECT_EQ(m_Log->Count("Invalid parameter because 77 is not one of 0 to 2.\nCapsuleCollider \"pill\", direction"), 1u);
}

// A constant force pushes its body every step: one past what any body could take flings it out of the scene.
TEST_F(PhysicsMemberRangeTest, ConstantForcesRefuseWhatTheyCannotMeanEitherWay)
{
    using F = ConstantForce;
    WalkMembers<F>(*m_Log, Walk<F>({Rigidbody::kClassID}),
                   {{"m_Force", "force", [](F& f, float v) { f.SetForce({0, v, 0}); },
                     [](const F& f) { return f.GetForce().y; }, 1e30f},
                    {"m_RelativeForce", "relativeForce", [](F& f, float v) { f.SetRelativeForce({v, 0, 0}); },
                     [](const F& f) { return f.GetRelativeForce().x; }, -1e30f},
                    {"m_Torque", "torque", [](F& f, float v) { f.SetTorque({0, 0, v}); },
                     [](const F& f) { return f.GetTorque().z; }, 1e30f},
                    {"m_RelativeTorque", "relativeTorque", [](F& f, float v) { f.SetRelativeTorque({0, v, 0}); },
                     [](const F& f) { return f.GetRelativeTorque().y; }, -1e30f}});
}
