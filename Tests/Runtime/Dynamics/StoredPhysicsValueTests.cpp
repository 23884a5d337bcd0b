#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/SimpleJoints.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"
#include "Tests/Support/StoredNaN.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const std::string kNotANumber = "Invalid parameter because it was infinity or nan.";

// A stored field holding a number its setter would refuse: written as the marker, read back as the bad value.
template <class T> struct StoredCase
{
    const char* field;
    float bad;
    void (*write)(T& object, float value);
    float (*read)(const T& object);
    // The value the field takes; the bad value itself when it is taken without a word.
    float loaded;
    // The first line of the message, or null for none.
    const char* message;
    // Written through the setter, so within the member's range.
    float marker = kStoredNaNMarker;
};

// A script setter given a number it refuses: the member keeps its value.
template <class T> struct RefusedCase
{
    const char* member;
    float bad;
    void (*write)(T& object, float value);
    float (*read)(const T& object);
    const char* message;
};

bool SameNumber(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

class StoredPhysicsValueTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        StartWorld({&RegisterClass_PhysicMaterial, &RegisterClass_CharacterController, &RegisterClass_WheelCollider,
                    &RegisterClass_RaycastCollider, &Zorvo::RegisterClass_Joint, &Zorvo::RegisterClass_HingeJoint,
                    &Zorvo::RegisterClass_SpringJoint, &Zorvo::RegisterClass_CharacterJoint,
                    &Zorvo::RegisterClass_ConfigurableJoint},
                   nullptr);
    }

    // The messages that name the object and the field on their second line, after the first line given.
    size_t Named(const std::string& first, const Object& object, const std::string& field) const
    {
        const std::string text =
            first + "\n" + Object::GetClassName(object) + " \"" + object.GetName() + "\", " + field;
        size_t count = 0;
        for (const RecordedLog& log : m_Log->Logs())
            count += log.message == text ? 1 : 0;
        return count;
    }

    // Each case on an object of its own from make: loaded as a player load does, then checked.
    template <class T, class Make> void ExpectStored(Make make, std::initializer_list<StoredCase<T>> cases)
    {
        for (const StoredCase<T>& test : cases)
        {
            SCOPED_TRACE(std::string(test.field) + " = " + std::to_string(test.bad));
            T& object = make();
            test.write(object, test.marker);
            const size_t before = m_Log->Logs().size();
            ASSERT_TRUE(ReadBackWithMarkerAs(object, test.marker, test.bad));
            object.CheckConsistency();
            object.AfterLoad(0);
            EXPECT_TRUE(SameNumber(test.read(object), test.loaded)) << test.read(object);
            if (test.message == nullptr)
                EXPECT_EQ(m_Log->Logs().size(), before);
            else
                EXPECT_EQ(Named(test.message, object, test.field), 1u);
        }
    }

    template <class T> void ExpectRefused(T& object, std::initializer_list<RefusedCase<T>> cases)
    {
        for (const RefusedCase<T>& test : cases)
        {
            SCOPED_TRACE(std::string(test.member) + " = " + std::to_string(test.bad));
            const float kept = test.read(object);
            test.write(object, test.bad);
            EXPECT_EQ(test.read(object), kept);
            EXPECT_EQ(Named(test.message, object, test.member), 1u);
        }
    }

    template <class T> T& Component(const char* name)
    {
        return Get<T>(MakeObject(name, Vector3f(0, 0, 0), {T::kClassID}));
    }
};

TEST_F(StoredPhysicsValueTest, AStoredBodyTakesOnlyNumbersItsSettersTake)
{
    const char* notAbove = "Mass must be greater than 0.";
    const char* below = "Invalid parameter because -2 is below 0.";
    ExpectStored<Rigidbody>([&]() -> Rigidbody& { return Component<Rigidbody>("body"); },
                            {{"m_Mass", kNaN, [](Rigidbody& b, float v) { b.SetMass(v); },
                              [](const Rigidbody& b) { return b.GetMass(); }, 1.0f, kNotANumber.c_str()},
                             {"m_Mass", -1.0f, [](Rigidbody& b, float v) { b.SetMass(v); },
                              [](const Rigidbody& b) { return b.GetMass(); }, 1.0f, notAbove},
                             {"m_Drag", kNaN, [](Rigidbody& b, float v) { b.SetDrag(v); },
                              [](const Rigidbody& b) { return b.GetDrag(); }, 0.0f, kNotANumber.c_str()},
                             {"m_Drag", -2.0f, [](Rigidbody& b, float v) { b.SetDrag(v); },
                              [](const Rigidbody& b) { return b.GetDrag(); }, 0.0f, below},
                             {"m_Drag", 3.0f, [](Rigidbody& b, float v) { b.SetDrag(v); },
                              [](const Rigidbody& b) { return b.GetDrag(); }, 3.0f, nullptr},
                             {"m_AngularDrag", kInf, [](Rigidbody& b, float v) { b.SetAngularDrag(v); },
                              [](const Rigidbody& b) { return b.GetAngularDrag(); }, 0.05f, kNotANumber.c_str()}});
}

TEST_F(StoredPhysicsValueTest, StoredCollidersTakeOnlyNumbersTheirSettersTake)
{
    ExpectStored<BoxCollider>([&]() -> BoxCollider& { return Component<BoxCollider>("box"); },
                              {{"m_Size", kNaN, [](BoxCollider& c, float v) { c.SetSize(Vector3f(2, v, 2)); },
                                [](const BoxCollider& c) { return c.GetSize().y; }, 1.0f, kNotANumber.c_str()},
                               {"m_Center", -kInf, [](BoxCollider& c, float v) { c.SetCenter(Vector3f(v, 0, 0)); },
                                [](const BoxCollider& c) { return c.GetCenter().x; }, 0.0f, kNotANumber.c_str()}});
    ExpectStored<SphereCollider>(
        [&]() -> SphereCollider& { return Component<SphereCollider>("sphere"); },
        {{"m_Radius", kInf, [](SphereCollider& c, float v) { c.SetRadius(v); },
          [](const SphereCollider& c) { return c.GetRadius(); }, 0.5f, kNotANumber.c_str()},
         {"m_Radius", -1.0f, [](SphereCollider& c, float v) { c.SetRadius(v); },
          [](const SphereCollider& c) { return c.GetRadius(); }, 0.5f, "Invalid parameter because -1 is below 0."}});
    ExpectStored<CapsuleCollider>(
        [&]() -> CapsuleCollider& { return Component<CapsuleCollider>("capsule"); },
        {{"m_Height", kNaN, [](CapsuleCollider& c, float v) { c.SetHeight(v); },
          [](const CapsuleCollider& c) { return c.GetHeight(); }, 2.0f, kNotANumber.c_str()},
         {"m_Radius", kInf, [](CapsuleCollider& c, float v) { c.SetRadius(v); },
          [](const CapsuleCollider& c) { return c.GetRadius(); }, 0.5f, kNotANumber.c_str()}});
    ExpectStored<RaycastCollider>(
        [&]() -> RaycastCollider& { return Component<RaycastCollider>("ray"); },
        {{"m_Length", kNaN, [](RaycastCollider& c, float v) { c.SetLength(v); },
          [](const RaycastCollider& c) { return c.GetLength(); }, 1.0f, kNotANumber.c_str()}});
    ExpectStored<WheelCollider>(
        [&]() -> WheelCollider& { return Component<WheelCollider>("wheel"); },
        {{"m_Radius", kNaN, [](WheelCollider& c, float v) { c.SetRadius(v); },
          [](const WheelCollider& c) { return c.GetRadius(); }, 1.0f, kNotANumber.c_str()},
         {"m_ForwardFriction.stiffnessFactor", kInf,
          [](WheelCollider& c, float v)
          {
              WheelFrictionCurve curve = c.GetForwardFriction();
              curve.stiffness = v;
              c.SetForwardFriction(curve);
          },
          [](const WheelCollider& c) { return c.GetForwardFriction().stiffness; }, 1.0f, kNotANumber.c_str()}});
}

TEST_F(StoredPhysicsValueTest, AStoredControllerTakesOnlyNumbersItsSettersTake)
{
    using CC = CharacterController;
    ExpectStored<CC>([&]() -> CC& { return Component<CC>("controller"); },
                     {{"m_Height", kNaN, [](CC& c, float v) { c.SetHeight(v); },
                       [](const CC& c) { return c.GetHeight(); }, 2.0f, kNotANumber.c_str()},
                      {"m_Radius", -3.0f, [](CC& c, float v) { c.SetRadius(v); },
                       [](const CC& c) { return c.GetRadius(); }, 0.3f, "Invalid parameter because -3 is below 0."},
                      {"m_SlopeLimit", kInf, [](CC& c, float v) { c.SetSlopeLimit(v); },
                       [](const CC& c) { return c.GetSlopeLimit(); }, 45.0f, kNotANumber.c_str(), 45.5f},
                      {"m_SkinWidth", kNaN, [](CC& c, float v) { c.SetSkinWidth(v); },
                       [](const CC& c) { return c.GetSkinWidth(); }, 0.08f, kNotANumber.c_str()}});
}

// A joint that never breaks holds an endless break force; that one is taken.
TEST_F(StoredPhysicsValueTest, StoredJointsTakeOnlyNumbersTheirSettersTake)
{
    using Zorvo::HingeJoint;
    ExpectStored<HingeJoint>([&]() -> HingeJoint& { return Component<HingeJoint>("hinge"); },
                             {{"m_BreakForce", kNaN, [](HingeJoint& j, float v) { j.SetBreakForce(v); },
                               [](const HingeJoint& j) { return j.GetBreakForce(); }, kInf, kNotANumber.c_str()},
                              {"m_BreakTorque", kInf, [](HingeJoint& j, float v) { j.SetBreakTorque(v); },
                               [](const HingeJoint& j) { return j.GetBreakTorque(); }, kInf, nullptr},
                              {"m_Spring.spring", kNaN,
                               [](HingeJoint& j, float v) {
                                   j.SetSpring(JointSpring{v, 0.0f, 0.0f});
                               },
                               [](const HingeJoint& j) { return j.GetSpring().spring; }, 0.0f, kNotANumber.c_str()},
                              {"m_Limits.max", -kInf,
                               [](HingeJoint& j, float v)
                               {
                                   JointLimits limits;
                                   limits.max = v;
                                   j.SetLimits(limits);
                               },
                               [](const HingeJoint& j) { return j.GetLimits().max; }, 0.0f, kNotANumber.c_str(),
                               45.5f}});
    using Zorvo::SpringJoint;
    ExpectStored<SpringJoint>([&]() -> SpringJoint& { return Component<SpringJoint>("spring"); },
                              {{"m_MaxDistance", kNaN, [](SpringJoint& j, float v) { j.SetMaxDistance(v); },
                                [](const SpringJoint& j) { return j.GetMaxDistance(); }, 0.5f, kNotANumber.c_str()}});
    using Zorvo::CharacterJoint;
    ExpectStored<CharacterJoint>(
        [&]() -> CharacterJoint& { return Component<CharacterJoint>("character"); },
        {{"m_Swing1Limit.limit", kNaN, [](CharacterJoint& j, float v) { j.SetSwing1Limit(SoftJointLimit{v}); },
          [](const CharacterJoint& j) { return j.GetSwing1Limit().limit; }, 40.0f, kNotANumber.c_str()}});
    using Zorvo::ConfigurableJoint;
    ExpectStored<ConfigurableJoint>(
        [&]() -> ConfigurableJoint& { return Component<ConfigurableJoint>("configurable"); },
        {{"m_XDrive.positionSpring", kNaN,
          [](ConfigurableJoint& j, float v) { j.ChangeSettings([v](auto& s) { s.xDrive.positionSpring = v; }); },
          [](const ConfigurableJoint& j) { return j.GetSettings().xDrive.positionSpring; }, 0.0f, kNotANumber.c_str()},
         {"m_ProjectionDistance", kInf,
          [](ConfigurableJoint& j, float v) { j.ChangeSettings([v](auto& s) { s.projectionDistance = v; }); },
          [](const ConfigurableJoint& j) { return j.GetSettings().projectionDistance; }, 0.1f, kNotANumber.c_str()}});
}

TEST_F(StoredPhysicsValueTest, AStoredMaterialTakesOnlyNumbersItsSettersTake)
{
    using M = PhysicMaterial;
    ExpectStored<M>(
        [&]() -> M&
        {
            M& material = *Make<M>();
            material.SetName("surface");
            return material;
        },
        {{"dynamicFriction", kNaN, [](M& m, float v) { m.SetDynamicFriction(v); },
          [](const M& m) { return m.GetDynamicFriction(); }, 0.4f, kNotANumber.c_str()},
         {"staticFriction", -1.0f, [](M& m, float v) { m.SetStaticFriction(v); },
          [](const M& m) { return m.GetStaticFriction(); }, 0.4f, "Invalid parameter because -1 is below 0."},
         {"bounciness", -5.0f, [](M& m, float v) { m.SetBounciness(v); }, [](const M& m) { return m.GetBounciness(); },
          0.0f, "Invalid parameter because -5 is below 0."},
         {"bounciness", 1.5f, [](M& m, float v) { m.SetBounciness(v); }, [](const M& m) { return m.GetBounciness(); },
          1.5f, nullptr},
         {"staticFriction2", kInf, [](M& m, float v) { m.SetStaticFriction2(v); },
          [](const M& m) { return m.GetStaticFriction2(); }, 0.0f, kNotANumber.c_str()},
         {"frictionDirection2", kNaN, [](M& m, float v) { m.SetFrictionDirection2(Vector3f(0, v, 0)); },
          [](const M& m) { return m.GetFrictionDirection2().y; }, 0.0f, kNotANumber.c_str()}});
}

// The settings go into the kit through the setters; one they would not take leaves the kit's as it was.
TEST_F(StoredPhysicsValueTest, StoredPhysicsSettingsTakeOnlyNumbersTheSettersTake)
{
    using P = PhysicsManager;
    ExpectStored<P>([&]() -> P& { return *m_Physics; },
                    {{"m_BounceThreshold", kNaN, [](P& p, float v) { p.SetBounceThreshold(v); },
                      [](const P& p) { return p.GetBounceThreshold(); }, kStoredNaNMarker, kNotANumber.c_str()},
                     {"m_SleepVelocity", kInf, [](P& p, float v) { p.SetSleepVelocity(v); },
                      [](const P& p) { return p.GetSleepVelocity(); }, kStoredNaNMarker, kNotANumber.c_str()},
                     {"m_MaxAngularVelocity", kNaN, [](P& p, float v) { p.SetMaxAngularVelocity(v); },
                      [](const P& p) { return p.GetMaxAngularVelocity(); }, kStoredNaNMarker, kNotANumber.c_str()},
                     {"m_Gravity", kNaN, [](P& p, float v) { p.SetGravity(Vector3f(0, v, 0)); },
                      [](const P& p) { return p.GetGravity().y; }, -9.81f, kNotANumber.c_str()}});

    // The solver iteration count is clamped, stored as by the setter.
    m_Physics->SetSolverIterationCount(97);
    ASSERT_TRUE(ReadBackWithMarkerAs(*m_Physics, 97, -5));
    EXPECT_EQ(m_Physics->GetSolverIterationCount(), 1);
    EXPECT_EQ(
        Named("Invalid parameter because -5 is below 1; it was taken as 1.", *m_Physics, "m_SolverIterationCount"), 1u);
}

// The script setters refuse the same numbers, naming the member.
TEST_F(StoredPhysicsValueTest, TheSettersRefuseWhatStoredDataMayNotHold)
{
    Transform& ball = MakeObject("ball", Vector3f(0, 0, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    ExpectRefused<Rigidbody>(
        Get<Rigidbody>(ball),
        {{"drag", kNaN, [](Rigidbody& b, float v) { b.SetDrag(v); }, [](const Rigidbody& b) { return b.GetDrag(); },
          kNotANumber.c_str()},
         {"drag", -1.0f, [](Rigidbody& b, float v) { b.SetDrag(v); }, [](const Rigidbody& b) { return b.GetDrag(); },
          "Invalid parameter because -1 is below 0."},
         {"angularDrag", kInf, [](Rigidbody& b, float v) { b.SetAngularDrag(v); },
          [](const Rigidbody& b) { return b.GetAngularDrag(); }, kNotANumber.c_str()},
         {"mass", -1.0f, [](Rigidbody& b, float v) { b.SetMass(v); }, [](const Rigidbody& b) { return b.GetMass(); },
          "Mass must be greater than 0."}});
    ExpectRefused<SphereCollider>(
        Get<SphereCollider>(ball),
        {{"radius", -1.0f, [](SphereCollider& c, float v) { c.SetRadius(v); },
          [](const SphereCollider& c) { return c.GetRadius(); }, "Invalid parameter because -1 is below 0."},
         {"radius", kNaN, [](SphereCollider& c, float v) { c.SetRadius(v); },
          [](const SphereCollider& c) { return c.GetRadius(); }, kNotANumber.c_str()}});
    using CC = CharacterController;
    ExpectRefused<CC>(Component<CC>("walker"),
                      {{"radius", -3.0f, [](CC& c, float v) { c.SetRadius(v); },
                        [](const CC& c) { return c.GetRadius(); }, "Invalid parameter because -3 is below 0."},
                       {"height", kNaN, [](CC& c, float v) { c.SetHeight(v); },
                        [](const CC& c) { return c.GetHeight(); }, kNotANumber.c_str()}});
    using M = PhysicMaterial;
    M& material = *Make<M>();
    material.SetName("surface");
    ExpectRefused<M>(material,
                     {{"dynamicFriction", kNaN, [](M& m, float v) { m.SetDynamicFriction(v); },
                       [](const M& m) { return m.GetDynamicFriction(); }, kNotANumber.c_str()},
                      {"staticFriction", -0.5f, [](M& m, float v) { m.SetStaticFriction(v); },
                       [](const M& m) { return m.GetStaticFriction(); }, "Invalid parameter because -0.5 is below 0."},
                      {"bounciness", -5.0f, [](M& m, float v) { m.SetBounciness(v); },
                       [](const M& m) { return m.GetBounciness(); }, "Invalid parameter because -5 is below 0."}});
}
