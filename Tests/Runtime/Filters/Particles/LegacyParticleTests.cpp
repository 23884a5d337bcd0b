// The legacy emitter family on live game objects: emission counts and
// capacity, script particle exchange, the ellipsoid placement and the
// animator's ageing, colours, growth and damping.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
class LegacyParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_TimeManager();
        RegisterClass_ParticleEmitter();
        RegisterClass_EllipsoidParticleEmitter();
        RegisterClass_ParticleAnimator();
        RegisterClass_Mesh();
        RegisterClass_MeshFilter();
        RegisterClass_MeshParticleEmitter();
        RegisterClass_ParticleRenderer();
        StartRegisteredClasses();
        m_Time = static_cast<TimeManager*>(CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Time->SetCaptureFrameRate(60);
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    }

    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::Delete(*it);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        Object::Delete(m_Time);
        Object::CallClassCleanupFunctions();
        Zorvo::ResetGameObjectStateForTests();
        ResetObjectSystemForTests();
    }

    template<class T> T& Add(Zorvo::GameObject& gameObject)
    {
        auto* component = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(component);
        gameObject.AddComponentInternal(component);
        return *component;
    }

    // An active game object with a transform at the origin and an ellipsoid emitter of zero extent.
    EllipsoidParticleEmitter& MakeEmitter()
    {
        EllipsoidParticleEmitter& emitter = Add<EllipsoidParticleEmitter>(MakeGameObject());
        emitter.ellipsoid = Vector3f::zero;
        return emitter;
    }

    Zorvo::GameObject& MakeGameObject()
    {
        auto* gameObject = static_cast<Zorvo::GameObject*>(
            CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(gameObject);
        gameObject->Reset();
        gameObject->Activate();
        Add<Transform>(*gameObject).Reset();
        return *gameObject;
    }

    // A mesh of the positions and normals with one submesh of the indices, a list or a strip.
    Mesh& MakeMesh(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& normals,
                   const std::vector<uint32_t>& indices, bool strip = false)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.insert(m_Objects.begin(), mesh);
        mesh->Reset();
        mesh->SetVertices(positions.data(), static_cast<int>(positions.size()));
        mesh->SetNormals(normals.empty() ? nullptr : normals.data(), static_cast<int>(normals.size()));
        mesh->SetTriangles(indices.data(), static_cast<int>(indices.size()), 0, strip ? static_cast<uint32_t>(kIndicesAreStrip) : 0u);
        mesh->AfterLoad(0);
        return *mesh;
    }

    MeshParticleEmitter& MakeMeshEmitter(Mesh* mesh)
    {
        MeshParticleEmitter& emitter = Add<MeshParticleEmitter>(MakeGameObject());
        emitter.SetMesh(PPtr<Mesh>(mesh));
        return emitter;
    }

    static Transform& TransformOf(Zorvo::Component& component)
    {
        return *static_cast<Transform*>(component.GetGameObject().FindComponent(Transform::kClassID));
    }

    // frames of 1/60 s through the time manager and the per-frame entry.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_Time->Update();
            ParticleEmitter::UpdateAllParticleSystems();
        }
    }

    static ScriptingParticle Record(float energy, float startEnergy)
    {
        return {Vector3f(energy, 0.0f, 0.0f), Vector3f::zero, 1.0f, 90.0f, 180.0f, energy, startEnergy,
                ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f)};
    }

    std::vector<Object*> m_Objects;
    TimeManager* m_Time = nullptr;
};

TEST_F(LegacyParticleTest, CapacityIsReservedFromRateAndLife)
{
    struct Case
    {
        float maxEmission;
        float maxEnergy;
        bool oneShot;
        int capacity;
    } cases[] = {{50.0f, 3.0f, false, 151}, {10.2f, 1.0f, false, 11}, {10.0f, 1.0f, false, 11}, {0.5f, 1.0f, false, 1},
                 {0.0f, 3.0f, false, 0},   {10.5f, 3.0f, true, 11},   {10.4f, 3.0f, true, 10},  {1e9f, 1e9f, false, 16251}};
    for (const Case& c : cases)
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.minEmission = emitter.maxEmission = c.maxEmission;
        emitter.maxEnergy = c.maxEnergy;
        emitter.oneShot = c.oneShot;
        emitter.TimedEmit(0.0f);
        EXPECT_EQ(emitter.GetParticleCapacity(), c.capacity) << c.maxEmission << " x " << c.maxEnergy;
    }
}

TEST_F(LegacyParticleTest, EmitsRateTimesTimeAndKeepsParticlesWithoutAnimator)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    RunFrames(60);
    EXPECT_NEAR(emitter.GetParticleCount(), 50, 1);
    // Without an animator nothing dies: the count stops at the capacity.
    RunFrames(600);
    EXPECT_EQ(emitter.GetParticleCount(), 151);
}

TEST_F(LegacyParticleTest, ShortFramesUpdateNothingButSimulateRuns)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    m_Time->SetCaptureFrameRate(100000);
    RunFrames(10);
    EXPECT_EQ(emitter.GetParticleCapacity(), 0);
    emitter.UpdateParticleSystem(0.0f);
    EXPECT_EQ(emitter.GetParticleCapacity(), 151);
}

TEST_F(LegacyParticleTest, OneShotEmitsOneBurstUntilAllHaveDied)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.oneShot = true;
    emitter.minEmission = emitter.maxEmission = 10.0f;
    emitter.minEnergy = emitter.maxEnergy = 0.5f;
    Add<ParticleAnimator>(emitter.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(emitter.GetParticleCount(), 10);
    RunFrames(20);
    EXPECT_EQ(emitter.GetParticleCount(), 10);
    // All die after half a second; the next frame starts a new burst.
    RunFrames(12);
    EXPECT_EQ(emitter.GetParticleCount(), 10);
    EXPECT_GT(emitter.GetParticleArray()[0].energy, 0.45f);
}

TEST_F(LegacyParticleTest, ReactivatedOneShotStartsAfresh)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.oneShot = true;
    RunFrames(1);
    ASSERT_GT(emitter.GetParticleCount(), 0);
    emitter.GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_FALSE(emitter.IsInUpdateList());
    EXPECT_GT(emitter.GetParticleCount(), 0);
    emitter.GetGameObject().Activate();
    EXPECT_TRUE(emitter.IsInUpdateList());
    EXPECT_EQ(emitter.GetParticleCount(), 0);
}

TEST_F(LegacyParticleTest, LocalSpaceTurnsWorldVelocityIntoTheEmitterFrame)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.useWorldSpace = false;
    emitter.worldVelocity = Vector3f(0.0f, 1.0f, 0.0f);
    emitter.emitterVelocityScale = 100.0f;
    TransformOf(emitter).SetRotation(AxisAngleToQuaternion(Vector3f::xAxis, 3.14159265f / 2.0f));
    RunFrames(1);
    TransformOf(emitter).SetPosition(Vector3f(100.0f, 0.0f, 0.0f));
    RunFrames(5);
    ASSERT_GT(emitter.GetParticleCount(), 1);
    for (const Particle& p : emitter.GetParticleArray())
        EXPECT_TRUE(CompareApproximately(p.velocity, Vector3f(0.0f, 0.0f, -1.0f), 1e-5f));
}

TEST_F(LegacyParticleTest, WorldSpaceAddsTheEmitterMotionButScriptEmissionDoesNot)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.minEmission = emitter.maxEmission = 600.0f;
    emitter.emitterVelocityScale = 1.0f;
    RunFrames(1);
    emitter.ClearParticles();
    // One unit in a frame of 1/60 s: 60 units per second of emitter velocity.
    TransformOf(emitter).SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    RunFrames(1);
    ASSERT_GT(emitter.GetParticleCount(), 0);
    EXPECT_NEAR(emitter.GetParticleArray()[0].velocity.x, 60.0f, 0.01f);

    emitter.ClearParticles();
    TransformOf(emitter).SetPosition(Vector3f(50.0f, 0.0f, 0.0f));
    emitter.ResetEmitterPosition();
    emitter.Emit(3, 0.0f);
    ASSERT_EQ(emitter.GetParticleCount(), 3);
    for (const Particle& p : emitter.GetParticleArray())
    {
        EXPECT_EQ(p.velocity, Vector3f::zero);
        EXPECT_EQ(p.position, Vector3f(50.0f, 0.0f, 0.0f));
    }
}

TEST_F(LegacyParticleTest, SetParticlesKeepsLivingRecordsAndRaisesStartEnergy)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    const ScriptingParticle records[] = {Record(1.0f, 0.5f), Record(0.0f, 3.0f), Record(2.0f, 3.0f)};
    emitter.SetParticles(records, 3);
    ASSERT_EQ(emitter.GetParticleCount(), 2);
    EXPECT_EQ(emitter.GetParticleArray()[0].energy, 1.0f);
    EXPECT_EQ(emitter.GetParticleArray()[0].startEnergy, 1.0f);
    EXPECT_EQ(emitter.GetParticleArray()[1].energy, 2.0f);
    EXPECT_EQ(emitter.GetParticleArray()[0].color, ColorRGBA32(255, 128, 0, 255));
    EXPECT_NEAR(emitter.GetParticleArray()[0].rotation, 3.14159265f / 2.0f, 1e-6f);
    // The dead record's position still counts in the bounds.
    EXPECT_EQ(emitter.GetInfo().aabb.GetMin().x, 0.0f);
    EXPECT_EQ(emitter.GetInfo().aabb.GetMax().x, 2.0f);

    ScriptingParticle out[2] = {};
    emitter.GetParticles(out, 0, 2);
    EXPECT_NEAR(out[1].rotation, 90.0f, 1e-4f);
    EXPECT_NEAR(out[1].angularVelocity, 180.0f, 1e-4f);
    EXPECT_NEAR(out[1].color.g, 128.0f / 255.0f, 1e-6f);
}

TEST_F(LegacyParticleTest, ScriptExchangeOutsideTheLimitsIsReported)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    LogRecorder logs;
    std::vector<ScriptingParticle> many(20000, Record(1.0f, 1.0f));
    emitter.SetParticles(many.data(), 20000);
    EXPECT_EQ(emitter.GetParticleCount(), ParticleEmitter::kMaxParticles);

    ScriptingParticle out[2] = {Record(7.0f, 7.0f), Record(7.0f, 7.0f)};
    emitter.GetParticles(out, ParticleEmitter::kMaxParticles - 1, 2);
    emitter.GetParticles(out, -1, 1);
    EXPECT_EQ(out[0].energy, 7.0f);
    EXPECT_EQ(logs.Messages(), (std::vector<std::string>{"You are assigning more than 16250 particles",
                                                         "Reading out of bounds particles", "Reading out of bounds particles"}));
    // A full emitter drops single particles too.
    emitter.EmitParticle(Vector3f::zero, Vector3f::zero, 1.0f, 1.0f, ColorRGBA32(), 0.0f, 0.0f);
    EXPECT_EQ(emitter.GetParticleCount(), ParticleEmitter::kMaxParticles);
}

// Stored settings that are not finite numbers take their defaults, one
// message each, so that the particles drawn from them stay finite.
TEST_F(LegacyParticleTest, StoredSettingsThatAreNotNumbersTakeTheirDefaultsWithAMessage)
{
    EllipsoidParticleEmitter& stored = MakeEmitter();
    stored.minSize = std::numeric_limits<float>::quiet_NaN();
    stored.maxEmission = std::numeric_limits<float>::infinity();
    stored.rndAngularVelocity = -std::numeric_limits<float>::infinity();
    stored.minEnergy = 2.0f;
    dynamic_array<uint8_t> bytes = WriteStoredObject(stored);

    EllipsoidParticleEmitter& loaded = MakeEmitter();
    LogRecorder logs;
    ReadStoredObject(bytes.data(), bytes.size(), loaded);
    EXPECT_EQ(0.1f, loaded.minSize);
    EXPECT_EQ(50.0f, loaded.maxEmission);
    EXPECT_EQ(0.0f, loaded.rndAngularVelocity);
    EXPECT_EQ(2.0f, loaded.minEnergy);
    EXPECT_EQ(logs.Messages(), (std::vector<std::string>{
                                   "A particle emitter's stored minSize is not a finite number; it is taken as 0.1.",
                                   "A particle emitter's stored maxEmission is not a finite number; it is taken as 50.",
                                   "A particle emitter's stored rndAngularVelocity is not a finite number; it is taken as 0."}));
    loaded.Emit(10, 1.0f);
    ASSERT_EQ(10, loaded.GetParticleCount());
    for (const Particle& p : loaded.GetParticleArray())
    {
        EXPECT_TRUE(std::isfinite(p.size));
        EXPECT_TRUE(std::isfinite(p.angularVelocity));
    }
}

TEST_F(LegacyParticleTest, ARenderModeOutsideItsEnumIsRefusedEitherWay)
{
    using R = ParticleRenderer;
    LogRecorder logs;
    WalkChoices<R>(logs, SettingWalk<R>("ParticleRenderer", [this]() -> R& { return Add<R>(MakeGameObject()); }),
                   {{"m_StretchParticles", "particleRenderMode", [](R& r, int v) { r.SetRenderMode(v); },
                     [](const R& r) { return r.renderMode; }, kParticleModeBillboard, kParticleModeVerticalBillboard,
                     {6, 77}}});
}

// Velocities and the ellipsoid are read by the same check as the settings.
TEST_F(LegacyParticleTest, StoredVectorsThatAreNotNumbersTakeTheirDefaultsWithAMessageNamingTheField)
{
    struct Case
    {
        const char* name;
        float& (*field)(EllipsoidParticleEmitter&);
        float fallback;
    };
    const Case cases[] = {
        {"worldVelocity.x", [](EllipsoidParticleEmitter& e) -> float& { return e.worldVelocity.x; }, 0.0f},
        {"localVelocity.y", [](EllipsoidParticleEmitter& e) -> float& { return e.localVelocity.y; }, 0.0f},
        {"rndVelocity.z", [](EllipsoidParticleEmitter& e) -> float& { return e.rndVelocity.z; }, 0.0f},
        {"tangentVelocity.x", [](EllipsoidParticleEmitter& e) -> float& { return e.tangentVelocity.x; }, 0.0f},
        {"m_Ellipsoid.y", [](EllipsoidParticleEmitter& e) -> float& { return e.ellipsoid.y; }, 1.0f},
        {"m_MinEmitterRange", [](EllipsoidParticleEmitter& e) -> float& { return e.minEmitterRange; }, 0.0f},
    };
    for (const Case& c : cases)
        for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            EllipsoidParticleEmitter& stored = MakeEmitter();
            c.field(stored) = value;
            dynamic_array<uint8_t> bytes = WriteStoredObject(stored);
            EllipsoidParticleEmitter& loaded = MakeEmitter();
            LogRecorder logs;
            ReadStoredObject(bytes.data(), bytes.size(), loaded);
            EXPECT_EQ(c.fallback, c.field(loaded)) << c.name;
            EXPECT_EQ(logs.Messages(), (std::vector<std::string>{std::string("A particle emitter's stored ") + c.name +
                                                                 " is not a finite number; it is taken as " +
                                                                 (c.fallback == 0.0f ? "0." : "1.")}))
                << c.name;
        }
}

// The animator's stored numbers go through the emitter's check: each that is not finite takes a new animator's.
TEST_F(LegacyParticleTest, AStoredAnimatorTakesItsDefaultsForNumbersThatAreNotFinite)
{
    ParticleAnimator& stored = Add<ParticleAnimator>(MakeGameObject());
    stored.damping = std::numeric_limits<float>::quiet_NaN();
    stored.force.x = std::numeric_limits<float>::infinity();
    stored.sizeGrow = -std::numeric_limits<float>::infinity();
    dynamic_array<uint8_t> bytes = WriteStoredObject(stored);
    ParticleAnimator& loaded = Add<ParticleAnimator>(MakeGameObject());
    LogRecorder logs;
    ReadStoredObject(bytes.data(), bytes.size(), loaded);
    EXPECT_EQ(1.0f, loaded.damping);
    EXPECT_EQ(0.0f, loaded.force.x);
    EXPECT_EQ(0.0f, loaded.sizeGrow);
    EXPECT_EQ(logs.Messages().size(), 3u);
    EXPECT_EQ(logs.Count("A particle animator's stored damping is not a finite number; it is taken as 1."), 1u);
    EXPECT_EQ(logs.Count("A particle animator's stored force.x is not a finite number; it is taken as 0."), 1u);
}

TEST_F(LegacyParticleTest, EllipsoidShellAndVolume)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.ellipsoid = Vector3f(2.0f, 1.0f, 0.5f);
    emitter.minEmitterRange = 1.0f;
    emitter.Emit(200, 1.0f);
    for (const Particle& p : emitter.GetParticleArray())
        EXPECT_NEAR(p.position.x * p.position.x / 4.0f + p.position.y * p.position.y + p.position.z * p.position.z * 4.0f,
                    1.0f, 1e-4f);

    emitter.ClearParticles();
    emitter.minEmitterRange = 0.0f;
    emitter.Emit(400, 1.0f);
    int innerHalf = 0;
    for (const Particle& p : emitter.GetParticleArray())
    {
        const float r2 = p.position.x * p.position.x / 4.0f + p.position.y * p.position.y + p.position.z * p.position.z * 4.0f;
        EXPECT_LE(r2, 1.0f + 1e-4f);
        innerHalf += r2 < 0.25f;
    }
    // A uniform volume has an eighth of its particles inside half the radius.
    EXPECT_NEAR(innerHalf, 50, 25);
}

TEST_F(LegacyParticleTest, TangentVelocityAlongTheOffsetDirections)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    // A flat ellipsoid along y: every offset is (0, +-1, 0).
    emitter.ellipsoid = Vector3f(0.0f, 1.0f, 0.0f);
    emitter.minEmitterRange = 1.0f;
    emitter.tangentVelocity = Vector3f(5.0f, 2.0f, 3.0f);
    emitter.Emit(20, 1.0f);
    for (const Particle& p : emitter.GetParticleArray())
    {
        const float sign = p.position.y > 0.0f ? 1.0f : -1.0f;
        // The first direction is zero; the second is (0, 0, -y); the third the offset itself.
        EXPECT_TRUE(CompareApproximately(p.velocity, Vector3f(0.0f, 3.0f * sign, -2.0f * sign), 1e-4f)) << p.velocity.z;
    }
}

TEST_F(LegacyParticleTest, AnimatorColoursByLifeLeft)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    ParticleAnimator& animator = Add<ParticleAnimator>(emitter.GetGameObject());
    const ColorRGBA32 keys[5] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 0, 0, 0}};
    std::copy(keys, keys + 5, animator.colorAnimation);
    struct Case
    {
        float energy;
        ColorRGBA32 expected;
    } cases[] = {{4.0f, {254, 0, 0, 255}}, {5.0f, {254, 0, 0, 255}}, {3.0f, keys[1]}, {2.0f, keys[2]}, {1.0f, keys[3]}, {2.5f, {0, 127, 127, 255}}};
    // At birth the table position stops just short of the first key, so its colour is within the 8-bit interpolation.
    for (const Case& c : cases)
    {
        const ScriptingParticle record = Record(c.energy, 4.0f);
        emitter.SetParticles(&record, 1);
        animator.UpdateParticles(emitter.GetParticleArray(), emitter.GetInfo(), 0.0f);
        EXPECT_EQ(emitter.GetParticleArray()[0].color, c.expected) << c.energy;
    }
}

TEST_F(LegacyParticleTest, AnimatorMovesGrowsDampsAndKills)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.SetEmit(false);
    ParticleAnimator& animator = Add<ParticleAnimator>(emitter.GetGameObject());
    animator.damping = 0.5f;
    animator.sizeGrow = 1.0f;
    ScriptingParticle records[] = {Record(10.0f, 10.0f), Record(0.5f, 10.0f), Record(10.0f, 10.0f)};
    records[0].velocity = Vector3f(4.0f, 0.0f, 0.0f);
    records[2].velocity = Vector3f(0.0f, 8.0f, 0.0f);
    emitter.SetParticles(records, 3);
    RunFrames(60);
    // The short-lived particle died; the last one moved into its slot.
    ASSERT_EQ(emitter.GetParticleCount(), 2);
    const Particle& first = emitter.GetParticleArray()[0];
    const Particle& moved = emitter.GetParticleArray()[1];
    EXPECT_NEAR(first.velocity.x, 2.0f, 1e-3f);
    EXPECT_NEAR(moved.velocity.y, 4.0f, 1e-3f);
    EXPECT_NEAR(first.size, 2.0f, 1e-3f);
    EXPECT_NEAR(first.energy, 9.0f, 1e-3f);
    EXPECT_NEAR(first.rotation, 3.14159265f / 2.0f + 3.14159265f, 1e-3f);
    // The bounds are those of the moved particles; the largest size is that of the longest life.
    EXPECT_NEAR(emitter.GetInfo().aabb.GetMax().y, moved.position.y, 1e-6f);
    EXPECT_NEAR(emitter.GetInfo().maxParticleSize, 0.1f * 8.0f, 1e-5f);

    animator.sizeGrow = -1.0f;
    RunFrames(1);
    EXPECT_EQ(emitter.GetParticleArray()[0].size, 0.0f);
    EXPECT_NEAR(emitter.GetInfo().maxParticleSize, 0.1f, 1e-7f);

    animator.stopSimulation = true;
    const float energy = emitter.GetParticleArray()[0].energy;
    RunFrames(10);
    EXPECT_EQ(emitter.GetParticleArray()[0].energy, energy);
}

TEST_F(LegacyParticleTest, ForceAndRotationAxisChangeTheVelocity)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.SetEmit(false);
    ParticleAnimator& animator = Add<ParticleAnimator>(emitter.GetGameObject());
    animator.force = Vector3f(0.0f, -6.0f, 0.0f);
    ScriptingParticle record = Record(10.0f, 10.0f);
    record.position = Vector3f::zero;
    emitter.SetParticles(&record, 1);
    RunFrames(60);
    EXPECT_NEAR(emitter.GetParticleArray()[0].velocity.y, -6.0f, 1e-3f);
    // Explicit integration: the velocity after each step moves the particle.
    EXPECT_NEAR(emitter.GetParticleArray()[0].position.y, -6.0f * 61.0f / 120.0f, 1e-3f);

    animator.force = Vector3f::zero;
    animator.worldRotationAxis = Vector3f(0.0f, 3.14159265f, 0.0f);
    record.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    emitter.SetParticles(&record, 1);
    RunFrames(60);
    // About half a turn, first order: the speed grows a little.
    const Vector3f velocity = emitter.GetParticleArray()[0].velocity;
    EXPECT_LT(velocity.x, -0.9f);
    EXPECT_GT(Magnitude(velocity), 1.0f);
}

TEST_F(LegacyParticleTest, AutodestructFollowsTheEmitterHistory)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    ParticleAnimator& animator = Add<ParticleAnimator>(emitter.GetGameObject());
    ParticleEmitterInfo info;
    EXPECT_FALSE(animator.ShouldAutodestruct(info));
    animator.SetAutodestruct(true);
    EXPECT_FALSE(animator.ShouldAutodestruct(info));
    info.hadEverEmitted = true;
    info.isEmitting = true;
    EXPECT_FALSE(animator.ShouldAutodestruct(info));
    info.isEmitting = false;
    EXPECT_TRUE(animator.ShouldAutodestruct(info));
    // Once particles have been seen, an empty emitter is finished whatever it emits.
    info.isEmitting = true;
    ParticleArray one(1, Particle{Vector3f::zero, Vector3f::zero, 1.0f, 0.0f, 0.0f, 5.0f, 5.0f, ColorRGBA32()});
    animator.Update(one, info, 0.01f);
    EXPECT_TRUE(animator.ShouldAutodestruct(info));
    animator.SetAutodestruct(false);
    EXPECT_FALSE(animator.ShouldAutodestruct(info));
}

TEST_F(LegacyParticleTest, SystematicMeshEmissionWalksTheVertices)
{
    Mesh& mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}, {0, 1, 2});
    MeshParticleEmitter& emitter = MakeMeshEmitter(&mesh);
    emitter.systematic = true;
    emitter.Emit(5, 1.0f);
    ASSERT_EQ(emitter.GetParticleCount(), 5);
    const float expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(emitter.GetParticleArray()[i].position, Vector3f(expected[i], 0.0f, 0.0f)) << i;
    EXPECT_EQ(emitter.GetSystematicVertex(), 2);
    // Without normals nothing pushes the particles out.
    EXPECT_EQ(emitter.GetParticleArray()[0].velocity, Vector3f::zero);
}

TEST_F(LegacyParticleTest, MeshEmissionFollowsScaleAndCorrectsNormals)
{
    const Vector3f diagonal = Normalize(Vector3f(1.0f, 1.0f, 0.0f));
    Mesh& mesh = MakeMesh({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {diagonal, diagonal, diagonal}, {0, 1, 2});
    MeshParticleEmitter& emitter = MakeMeshEmitter(&mesh);
    emitter.minNormalVelocity = emitter.maxNormalVelocity = 1.0f;
    TransformOf(emitter).SetLocalScale(Vector3f(2.0f, 1.0f, 1.0f));
    emitter.Emit(4, 1.0f);
    ASSERT_EQ(emitter.GetParticleCount(), 4);
    for (const Particle& p : emitter.GetParticleArray())
    {
        EXPECT_TRUE(CompareApproximately(p.position, Vector3f(2.0f, 1.0f, 0.0f), 1e-5f));
        // The normal of a surface stretched along x leans towards y.
        EXPECT_TRUE(CompareApproximately(p.velocity, Normalize(Vector3f(0.5f, 1.0f, 0.0f)), 1e-3f));
    }
}

TEST_F(LegacyParticleTest, TriangleEmissionStaysOnTheSurface)
{
    struct Case
    {
        std::vector<uint32_t> indices;
        bool strip;
    } cases[] = {{{0, 1, 2}, false}, {{0, 0, 1, 2}, true}, {{1, 1, 0, 2, 2}, true}};
    for (const Case& c : cases)
    {
        Mesh& mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, c.indices, c.strip);
        MeshParticleEmitter& emitter = MakeMeshEmitter(&mesh);
        emitter.interpolateTriangles = true;
        emitter.Emit(50, 1.0f);
        ASSERT_EQ(emitter.GetParticleCount(), 50);
        for (const Particle& p : emitter.GetParticleArray())
        {
            EXPECT_EQ(p.position.z, 0.0f);
            EXPECT_GE(p.position.x, 0.0f);
            EXPECT_GE(p.position.y, 0.0f);
            EXPECT_LE(p.position.x + p.position.y, 1.0f + 1e-6f);
        }
    }
}

TEST_F(LegacyParticleTest, MeshEmissionWithoutAPlaceTakesTheParticlesBack)
{
    // No mesh, and a strip of degenerate triangles only.
    MeshParticleEmitter& none = MakeMeshEmitter(nullptr);
    none.Emit(3, 1.0f);
    EXPECT_EQ(none.GetParticleCount(), 0);
    Mesh& mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}}, {}, {0, 0, 1, 1}, true);
    MeshParticleEmitter& degenerate = MakeMeshEmitter(&mesh);
    degenerate.interpolateTriangles = true;
    degenerate.Emit(3, 1.0f);
    EXPECT_EQ(degenerate.GetParticleCount(), 0);
    // Its vertices still serve.
    degenerate.interpolateTriangles = false;
    degenerate.Emit(3, 1.0f);
    EXPECT_EQ(degenerate.GetParticleCount(), 3);
}

TEST_F(LegacyParticleTest, TheMeshFilterHandsItsMeshToTheEmitter)
{
    Mesh& mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2});
    MeshParticleEmitter& emitter = MakeMeshEmitter(nullptr);
    MeshFilter& filter = Add<MeshFilter>(emitter.GetGameObject());
    filter.SetSharedMesh(&mesh);
    EXPECT_EQ(emitter.GetMesh(), PPtr<Mesh>(&mesh));
}
}
