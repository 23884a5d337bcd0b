#include "Runtime/Dynamics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/PhysicsKit/ClothKit.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/ClothScenes.h"
#include "Tests/Support/StoredNaN.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/PhysicsTestSetup.h"

using Zorvo::InteractiveCloth;

namespace ClothTests
{
// The skinned mesh renderer's stand-in: its skinning is the test's writes into a buffer.
class SkinnedMeshRenderer : public Zorvo::Component, public Zorvo::ClothSkinningSource
{
    ZORVO_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Zorvo::Component, 137, false)
    ZORVO_DECLARE_SERIALIZE(SkinnedMeshRenderer)
public:
    explicit SkinnedMeshRenderer(MemoryLabel label) : Zorvo::Component(label) {}
    ~SkinnedMeshRenderer() override = default;
    Mesh* GetSkinnedClothMesh() const override { return mesh; }
    Transform& GetSkinnedClothRoot() const override
    {
        return *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    }
    void SetSkinnedCloth(Zorvo::SkinnedCloth* value) override { cloth = value; }

    Mesh* mesh = nullptr;
    Zorvo::SkinnedCloth* cloth = nullptr;
};

template<class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(SkinnedMeshRenderer);
ZORVO_IMPLEMENT_OBJECT_CLASS(SkinnedMeshRenderer, "Tests/Runtime/Dynamics/ClothTests.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SkinnedMeshRenderer)
} // namespace ClothTests

namespace
{
// A sheet of n × n vertices, `size` wide, in the local xz plane, with normals up and uvs.
struct SheetData
{
    SheetData(int n, float size)
    {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                positions.emplace_back(size * (float(x) / (n - 1) - 0.5f), 0.0f, size * (float(z) / (n - 1) - 0.5f));
                uvs.emplace_back(float(x) / (n - 1), float(z) / (n - 1));
            }
        normals.assign(positions.size(), Vector3f(0, 1, 0));
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const uint32_t i = z * n + x;
                triangles.insert(triangles.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
            }
    }
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
};

class ClothTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLogStateForTests();
        m_Log.emplace();
        m_Physics = StartPhysicsForTests(&RegisterClothClasses).physics;
    }

    void TearDown() override
    {
        StopPhysicsForTests();
        m_Log.reset();
        ResetLogStateForTests();
    }

    static int RegisterClothClasses()
    {
        RegisterClass_Behaviour();
        Zorvo::RegisterClass_Cloth();
        Zorvo::RegisterClass_InteractiveCloth();
        ClothTests::RegisterClass_SkinnedMeshRenderer();
        Zorvo::RegisterClass_SkinnedCloth();
        return 0;
    }

    template<class T>
    T* Make()
    {
        auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
        object->Reset();
        return object;
    }

    Transform& MakeObject(const Vector3f& position)
    {
        auto* gameObject = Make<Zorvo::GameObject>();
        gameObject->Activate();
        auto* transform = Make<Transform>();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        return *transform;
    }

    template<class T>
    T& Add(Transform& transform)
    {
        T* component = Make<T>();
        transform.GetGameObject().AddComponentInternal(component);
        component->AfterLoad(Zorvo::kActivateAfterLoad);
        return *component;
    }

    Mesh& MakeMesh(const SheetData& sheet, bool withNormals = true)
    {
        Mesh& mesh = *Make<Mesh>();
        mesh.SetVertices(sheet.positions.data(), static_cast<int>(sheet.positions.size()));
        if (withNormals)
            mesh.SetNormals(sheet.normals.data(), static_cast<int>(sheet.normals.size()));
        mesh.SetUv(0, sheet.uvs.data(), static_cast<int>(sheet.uvs.size()));
        if (!sheet.triangles.empty())
        {
            EXPECT_TRUE(mesh.SetTriangles(sheet.triangles.data(), static_cast<int>(sheet.triangles.size()), 0, 0));
        }
        return mesh;
    }

    // A script cannot give a mesh positions that are not numbers; a file can: the sheet's markers become such.
    Mesh& MakeStoredMesh(const SheetData& sheet)
    {
        Mesh& mesh = MakeMesh(sheet);
        EXPECT_TRUE(ReadBackWithMarkerAsNaN(mesh));
        return mesh;
    }

    InteractiveCloth& MakeCloth(Mesh& mesh, const Vector3f& position,
                                const std::function<void(InteractiveCloth&)>& settings = nullptr)
    {
        Transform& transform = MakeObject(position);
        auto& cloth = *Make<InteractiveCloth>();
        if (settings)
            settings(cloth);
        transform.GetGameObject().AddComponentInternal(&cloth);
        cloth.SetMesh(&mesh);
        cloth.AfterLoad(Zorvo::kActivateAfterLoad);
        return cloth;
    }

    void Steps(InteractiveCloth& cloth, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cloth.FixedUpdate();
            m_Physics->FixedStep();
        }
    }

    size_t Errors(const std::string& message) const { return m_Log->Count(message); }

    // A skinned cloth on a new object whose renderer skins the sheet's mesh.
    Zorvo::SkinnedCloth& SkinnedSheet(const SheetData& sheet, ClothTests::SkinnedMeshRenderer*& renderer)
    {
        Transform& transform = MakeObject(Vector3f(0, 0, 0));
        renderer = Make<ClothTests::SkinnedMeshRenderer>();
        transform.GetGameObject().AddComponentInternal(renderer);
        renderer->mesh = &MakeMesh(sheet);
        return Add<Zorvo::SkinnedCloth>(transform);
    }

    PhysicsManager* m_Physics = nullptr;
    std::optional<LogRecorder> m_Log;
};
} // namespace

// Accelerations that are not numbers, from a script or stored, are refused with the
// message, as a body's forces are: the cloth keeps what it had.
TEST_F(ClothTest, AccelerationsThatAreNotNumbersAreRefusedWithTheMessage)
{
    const std::string invalid = "Invalid parameter because it was infinity or nan.";
    auto& cloth = *Make<InteractiveCloth>();
    cloth.SetExternalAcceleration(Vector3f(1, 2, 3));
    cloth.SetExternalAcceleration(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    cloth.SetRandomAcceleration(Vector3f(0, std::numeric_limits<float>::infinity(), 0));
    EXPECT_EQ(cloth.GetExternalAcceleration(), Vector3f(1, 2, 3));
    EXPECT_EQ(cloth.GetRandomAcceleration(), Vector3f::zero);
    EXPECT_EQ(m_Log->Count(invalid), 2u);

    cloth.SetRandomAcceleration(Vector3f(0, 0, kStoredNaNMarker));
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(cloth));
    cloth.AfterLoad(0);
    EXPECT_EQ(cloth.GetRandomAcceleration(), Vector3f::zero);
    EXPECT_EQ(cloth.GetExternalAcceleration(), Vector3f(1, 2, 3));
    EXPECT_EQ(m_Log->Count(invalid), 3u);
}

// Out-of-range settings report and store the bound; in-range values are kept.
TEST_F(ClothTest, SettersClampOutOfRangeValuesWithTheirMessages)
{
    auto& cloth = *Make<InteractiveCloth>();
    struct Case
    {
        std::function<void(float)> set;
        std::function<float()> get;
        float value;
        float stored;
        const char* message;
    };
    const char* kAbove = "value must be greater than 0";
    const char* kAtLeast = "value must be greater than or equal to 0";
    const char* kAtMost = "value must be smaller than or equal to 1";
    using C = InteractiveCloth;
    const auto setter = [&cloth](void (C::*f)(float)) { return [&cloth, f](float v) { (cloth.*f)(v); }; };
    const auto getter = [&cloth](float (C::*f)() const) { return [&cloth, f] { return (cloth.*f)(); }; };
    const Case cases[] = {
        {setter(&C::SetThickness), getter(&C::GetThickness), 0.0f, 0.0f, kAbove},
        {setter(&C::SetThickness), getter(&C::GetThickness), -1.0f, 0.0f, kAbove},
        {setter(&C::SetThickness), getter(&C::GetThickness), 0.3f, 0.3f, nullptr},
        {setter(&C::SetStretchingStiffness), getter(&C::GetStretchingStiffness), 1.5f, 1.0f, kAtMost},
        {setter(&C::SetStretchingStiffness), getter(&C::GetStretchingStiffness), 0.0f, 0.0f, kAbove},
        {setter(&C::SetDamping), getter(&C::GetDamping), -0.2f, 0.0f, kAtLeast},
        {setter(&C::SetDamping), getter(&C::GetDamping), 2.0f, 1.0f, kAtMost},
        {setter(&C::SetBendingStiffness), getter(&C::GetBendingStiffness), -1.0f, 0.0f, kAtLeast},
        {setter(&C::SetFriction), getter(&C::GetFriction), 1.2f, 1.0f, kAtMost},
        {setter(&C::SetDensity), getter(&C::GetDensity), 0.0f, 0.0f, kAbove},
        {setter(&C::SetPressure), getter(&C::GetPressure), -3.0f, 0.0f, kAtLeast},
        {setter(&C::SetCollisionResponse), getter(&C::GetCollisionResponse), -1.0f, 0.0f, kAtLeast},
        {setter(&C::SetTearFactor), getter(&C::GetTearFactor), -1.0f, 0.0f, kAtLeast},
        {setter(&C::SetAttachmentTearFactor), getter(&C::GetAttachmentTearFactor), -1.0f, 0.0f, kAtLeast},
        {setter(&C::SetAttachmentResponse), getter(&C::GetAttachmentResponse), 1.5f, 1.0f, kAtMost},
        {setter(&C::SetAttachmentResponse), getter(&C::GetAttachmentResponse), 0.4f, 0.4f, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const size_t before = m_Log->Logs().size();
        c.set(c.value);
        EXPECT_EQ(c.get(), c.stored) << i;
        const std::vector<RecordedLog> logs = m_Log->Logs();
        ASSERT_EQ(logs.size(), before + (c.message != nullptr ? 1 : 0)) << i;
        if (c.message != nullptr)
        {
            EXPECT_EQ(logs.back().message, c.message) << i;
            EXPECT_EQ(logs.back().mode & kLogFlagError, kLogFlagError) << i;
        }
    }
    // The base settings report with the deformable-mesh source, the free cloth's with its own.
    cloth.SetThickness(-1.0f);
    EXPECT_EQ(m_Log->Logs().back().file, "Runtime/Dynamics/DeformableMesh");
    cloth.SetFriction(-1.0f);
    EXPECT_EQ(m_Log->Logs().back().file, "Runtime/Dynamics/Cloth");
}

// Only a value that differs marks the cloth changed; the next fixed update clears the mark.
TEST_F(ClothTest, OnlyADifferentValueMarksTheClothChanged)
{
    SheetData sheet(4, 1.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0));
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    cloth.FixedUpdate();
    cloth.SetDamping(cloth.GetDamping());
    cloth.SetExternalAcceleration(cloth.GetExternalAcceleration());
    EXPECT_FALSE(cloth.HasChanged());
    cloth.SetExternalAcceleration(Vector3f(0, 0, 1));
    EXPECT_TRUE(cloth.HasChanged());
    cloth.FixedUpdate();
    EXPECT_FALSE(cloth.HasChanged());
}

// Settings reach a live kit cloth as its flags and values.
TEST_F(ClothTest, SettingsReachTheKitCloth)
{
    SheetData sheet(4, 1.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0), [](InteractiveCloth& c) {
        c.SetBendingStiffness(0.5f);
        c.SetDamping(0.3f);
    });
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getFlags() & (PhysicsKit::kClothBending | PhysicsKit::kClothDamping | PhysicsKit::kClothGravity),
              PhysicsKit::kClothBending | PhysicsKit::kClothDamping | PhysicsKit::kClothGravity);
    EXPECT_FLOAT_EQ(kit->getDampingCoefficient(), 0.3f);
    EXPECT_FLOAT_EQ(kit->getAttachmentTearFactor(), 1.5f);
    cloth.SetBendingStiffness(0.0f);
    EXPECT_EQ(kit->getFlags() & PhysicsKit::kClothBending, 0u);
    EXPECT_FLOAT_EQ(kit->getBendingStiffness(), 0.5f);
    cloth.SetUseGravity(false);
    EXPECT_EQ(kit->getFlags() & PhysicsKit::kClothGravity, 0u);
    cloth.SetThickness(0.05f);
    EXPECT_FLOAT_EQ(kit->getThickness(), 0.05f);
    cloth.SetFriction(0.8f);
    EXPECT_FLOAT_EQ(kit->getFriction(), 0.8f);
    // Attachment tear factor 0 leaves the kit's value.
    cloth.SetAttachmentTearFactor(0.0f);
    EXPECT_FLOAT_EQ(kit->getAttachmentTearFactor(), 1.5f);
    // The same density keeps the cloth, another rebuilds it.
    cloth.SetDensity(1.0f);
    EXPECT_EQ(cloth.GetKitCloth(), kit);
    cloth.SetDensity(2.0f);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_FLOAT_EQ(cloth.GetKitCloth()->getDensity(), 2.0f);
}

// The cloth falls in world space from where its transform puts the mesh, onto a sphere collider.
TEST_F(ClothTest, AnInteractiveClothDrapesOverASphereCollider)
{
    Transform& ball = MakeObject(Vector3f(0, 0, 0));
    Add<SphereCollider>(ball);
    SheetData sheet(12, 2.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 1.5f, 0), [](InteractiveCloth& c) {
        c.SetThickness(0.05f);
        c.SetBendingStiffness(0.5f);
    });
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_FLOAT_EQ(cloth.GetSimulationPositions()[0].y, 1.5f);
    Steps(cloth, 150);
    float highest = -10.0f, lowest = 10.0f;
    for (const Vector3f& p : cloth.GetSimulationPositions())
    {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        highest = std::max(highest, p.y);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_GT(highest, 0.4f);
    EXPECT_LT(highest, 0.65f);
    EXPECT_LT(lowest, highest - 0.5f);

    // The renderer's arrays follow once completed; the report marks new data.
    EXPECT_NE(cloth.GetNewMeshDataReport(), 0u);
    cloth.CompleteRenderArrays();
    cloth.ClearNewMeshData();
    ASSERT_EQ(cloth.GetRenderArrays().positions.size(), sheet.positions.size());
    EXPECT_EQ(cloth.GetRenderArrays().positions[7].y, cloth.GetSimulationPositions()[7].y);
    EXPECT_EQ(cloth.GetIndexCount(), static_cast<int>(sheet.triangles.size()));
    // Normals come back from the kit: those resting on top of the sphere point up.
    EXPECT_GT(std::fabs(cloth.GetRenderArrays().normals[6 * 12 + 6].y), 0.5f);
}

// Attached to a box collider along one edge, the cloth hangs from it; detached, it falls.
TEST_F(ClothTest, AClothAttachedToAColliderHangsFromIt)
{
    Transform& barTransform = MakeObject(Vector3f(0, 2, -0.5f));
    BoxCollider& bar = Add<BoxCollider>(barTransform);
    bar.SetSize(Vector3f(1.2f, 0.1f, 0.1f));
    SheetData sheet(8, 1.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0), [](InteractiveCloth& c) {
        c.SetThickness(0.05f);
        c.SetDamping(0.02f);
    });
    cloth.AttachToCollider(&bar, false, false);
    EXPECT_TRUE(cloth.HasChanged());
    Steps(cloth, 200);
    EXPECT_NEAR(cloth.GetSimulationPositions()[3].y, 2.0f, 0.02f);
    EXPECT_NEAR(cloth.GetSimulationPositions()[7 * 8 + 3].y, 1.0f, 0.15f);
    cloth.DetachFromCollider(&bar);
    Steps(cloth, 25);
    EXPECT_LT(cloth.GetSimulationPositions()[3].y, 1.5f);
}

// A force at a position moves the nearby vertices and wakes the cloth.
TEST_F(ClothTest, AddForceAtPositionPushesTheVerticesNearIt)
{
    SheetData sheet(5, 4.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 0, 0), [](InteractiveCloth& c) {
        c.SetUseGravity(false);
    });
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    cloth.GetKitCloth()->putToSleep();
    cloth.AddForceAtPosition(Vector3f(0, 10, 0), sheet.positions[0], 0.5f, PhysicsKit::kVelocityChange);
    EXPECT_FALSE(cloth.GetKitCloth()->isSleeping());
    Steps(cloth, 1);
    EXPECT_GT(cloth.GetSimulationPositions()[0].y, 0.05f);
    EXPECT_NEAR(cloth.GetSimulationPositions()[12].y, 0.0f, 0.02f);
}

// A suspended interactive cloth is frozen and ignored by collisions; it wakes when every request is released.
TEST_F(ClothTest, SuspensionFreezesTheClothUntilEveryRequestIsReleased)
{
    SheetData sheet(4, 1.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0));
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth.SetEnabled(false);
    cloth.SetSuspended(true);
    EXPECT_TRUE(kit->isSleeping());
    EXPECT_EQ(kit->getFlags() & (PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision),
              PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision);
    Steps(cloth, 10);
    EXPECT_FLOAT_EQ(cloth.GetSimulationPositions()[0].y, 2.0f);
    cloth.SetEnabled(true);
    EXPECT_TRUE(kit->isSleeping());
    cloth.SetSuspended(false);
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_EQ(kit->getFlags() & PhysicsKit::kClothStatic, 0u);
    Steps(cloth, 10);
    EXPECT_LT(cloth.GetSimulationPositions()[0].y, 1.9f);
    // After loading the count starts again, at 1 for a disabled cloth.
    cloth.SetSuspended(true);
    cloth.SetEnabled(false);
    cloth.AfterLoad(0);
    EXPECT_EQ(cloth.GetSuspendCount(), 1);
}

// Duplicates that match their weld partner are drawn welded; one with another uv splits the render mesh.
TEST_F(ClothTest, DuplicatePositionsChooseTheDirectOrTheSplitLayout)
{
    SheetData quad(2, 1.0f);
    // The quad again with its second triangle on copies of two corners.
    quad.positions.insert(quad.positions.end(), {quad.positions[1], quad.positions[2]});
    quad.normals.resize(6, Vector3f(0, 1, 0));
    quad.uvs.insert(quad.uvs.end(), {quad.uvs[1], quad.uvs[2]});
    quad.triangles = {0, 2, 1, 4, 3, 5};
    SheetData seam = quad;
    seam.uvs[5] = Vector2f(0.5f, 0.5f);

    InteractiveCloth& direct = MakeCloth(MakeMesh(quad), Vector3f(0, 0, 0));
    EXPECT_TRUE(direct.GetWeldMap().empty());
    EXPECT_EQ(direct.GetRenderArrays().positions.size(), 4u);
    EXPECT_EQ(direct.GetRenderArrays().uv0.size(), 4u);

    InteractiveCloth& split = MakeCloth(MakeMesh(seam), Vector3f(0, 0, 0));
    EXPECT_EQ(split.GetWeldMap(), (std::vector<uint16_t>{0, 1, 2, 3, 1, 2}));
    ASSERT_EQ(split.GetRenderArrays().positions.size(), 6u);
    EXPECT_EQ(split.GetRenderArrays().indices, (std::vector<uint16_t>{0, 2, 1, 4, 3, 5}));
    EXPECT_EQ(split.GetRenderArrays().uv0[5], Vector2f(0.5f, 0.5f));
    split.CompleteRenderArrays();
    // Render vertex 4 is a copy of simulation vertex 1.
    EXPECT_EQ(split.GetRenderArrays().positions[4], split.GetSimulationPositions()[1]);
}

// Meshes that cannot be simulated give their message and no kit cloth, never a crash.
TEST_F(ClothTest, DegenerateMeshesGiveTheirMessageAndNoKitCloth)
{
    SheetData flat(3, 1.0f);
    SheetData noTriangles = flat;
    noTriangles.triangles.clear();
    InteractiveCloth& empty = MakeCloth(MakeMesh(noTriangles), Vector3f(0, 0, 0));
    EXPECT_EQ(empty.GetKitCloth(), nullptr);
    // Once for the mesh change, once more when loading tries again.
    EXPECT_EQ(Errors("Failed cooking cloth"), 2u);

    // A NaN vertex never spreads into the simulation.
    SheetData nan = flat;
    for (Vector3f& p : nan.positions)
        p.y = kStoredNaNMarker;
    InteractiveCloth& broken = MakeCloth(MakeStoredMesh(nan), Vector3f(0, 0, 0));
    EXPECT_EQ(broken.GetKitCloth(), nullptr);
    EXPECT_EQ(Errors("Failed cooking cloth"), 4u);
    SheetData oneNan = flat;
    oneNan.positions[4].x = kStoredNaNMarker;
    InteractiveCloth& partly = MakeCloth(MakeStoredMesh(oneNan), Vector3f(0, 0, 0));
    Steps(partly, 5);
    for (uint32_t i = 0; partly.GetKitCloth() != nullptr && i < partly.GetSimulationPositions().size(); ++i)
        EXPECT_TRUE(std::isfinite(partly.GetSimulationPositions()[i].x)) << i;

    // Without normals the cloth is still built, with zero normals until the kit writes its own.
    InteractiveCloth& bare = MakeCloth(MakeMesh(flat, false), Vector3f(0, 0, 0));
    EXPECT_EQ(Errors("Cloth simulation requires normals!"), 1u);
    EXPECT_NE(bare.GetKitCloth(), nullptr);

    // No mesh at all: nothing to build, and every operation is harmless.
    InteractiveCloth& none = *Make<InteractiveCloth>();
    MakeObject(Vector3f(0, 0, 0)).GetGameObject().AddComponentInternal(&none);
    none.AfterLoad(Zorvo::kActivateAfterLoad);
    EXPECT_EQ(none.GetKitCloth(), nullptr);
    none.AddForceAtPosition(Vector3f(1, 0, 0), Vector3f(0, 0, 0), 1.0f, 0);
    none.AttachToCollider(nullptr, false, false);
    none.CompleteRenderArrays();
    EXPECT_EQ(none.GetVertexCount(), 0);
}

// The random acceleration draws from the shared generator within its amplitude.
TEST(ClothRandom, RandomAccelerationStaysWithinItsAmplitudeAndZeroAddsNothing)
{
    Rand probe(1);
    EXPECT_EQ(probe.Get(), 3690984874u);
    Rand rand(7);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f r = RandomPointInsideCube(rand, Vector3f(1, 0, 0));
        EXPECT_LE(std::fabs(r.x), 1.0f);
        EXPECT_EQ(r.y, 0.0f);
        EXPECT_EQ(r.z, 0.0f);
        negative |= r.x < -0.5f;
        positive |= r.x > 0.5f;
    }
    EXPECT_TRUE(negative && positive);
    Rand a(3), b(3);
    RandomPointInsideCube(a, Vector3f::zero);
    for (int i = 0; i < 3; ++i)
        b.Get();
    EXPECT_EQ(a.Get(), b.Get());
}

// Ending the physics scene first releases the kit cloth; the component outlives it without one.
TEST_F(ClothTest, AClothOutlivesThePhysicsScene)
{
    SheetData sheet(4, 1.0f);
    InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0));
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    PhysicsManager::CleanupClass();
    EXPECT_EQ(GetPhysicsScene(), nullptr);
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    cloth.SetThickness(0.3f);
    cloth.FixedUpdate();
}

// Hanging from a bar, the cloth stretches most at the top: a small tear factor
// lets it tear there, its new vertices drawn with their parent's uvs; a large
// one or none keeps it whole.
TEST_F(ClothTest, AHangingClothTearsOnlyPastItsTearFactor)
{
    struct Case
    {
        float tearFactor;
        bool tears;
    };
    for (const Case& c : {Case{0.02f, true}, Case{2.0f, false}, Case{0.0f, false}})
    {
        SCOPED_TRACE(c.tearFactor);
        Transform& barTransform = MakeObject(Vector3f(0, 2, -0.5f));
        BoxCollider& bar = Add<BoxCollider>(barTransform);
        bar.SetSize(Vector3f(1.2f, 0.1f, 0.1f));
        SheetData sheet(8, 1.0f);
        InteractiveCloth& cloth = MakeCloth(MakeMesh(sheet), Vector3f(0, 2, 0), [&c](InteractiveCloth& cl) {
            cl.SetThickness(0.05f);
            cl.SetTearFactor(c.tearFactor);
            cl.SetPressure(1.0f);
        });
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        const size_t capacity = c.tearFactor > 0.0f ? 128 : 64;
        EXPECT_EQ(cloth.GetSimulationPositions().size(), capacity);
        cloth.AttachToCollider(&bar, false, false);
        Steps(cloth, 100);
        cloth.CompleteRenderArrays();
        const Zorvo::Cloth::RenderArrays& render = cloth.GetRenderArrays();
        EXPECT_EQ(cloth.GetIsTeared(), c.tears);
        // A torn cloth no longer holds pressure.
        EXPECT_EQ(cloth.GetIndexCount(), static_cast<int>(sheet.triangles.size()));
        EXPECT_EQ((cloth.GetKitCloth()->getFlags() & PhysicsKit::kClothPressure) != 0, !c.tears);
        if (!c.tears)
        {
            EXPECT_EQ(cloth.GetVertexCount(), 64);
            continue;
        }
        ASSERT_GT(cloth.GetVertexCount(), 64);
        ASSERT_EQ(render.uv0.size(), render.positions.size());
        for (size_t v = 64; v < render.positions.size(); ++v)
        {
            const uint16_t parent = cloth.GetParentIndices()[v];
            EXPECT_LT(parent, v);
            EXPECT_EQ(render.uv0[v], render.uv0[parent]) << v;
            EXPECT_EQ(render.positions[v], cloth.GetSimulationPositions()[v]);
            EXPECT_NE(std::find(render.indices.begin(), render.indices.end(), static_cast<uint16_t>(v)),
                      render.indices.end())
                << v;
        }
        for (uint16_t index : render.indices)
            EXPECT_LT(index, render.positions.size());
    }
}

// A skinned cloth follows skinned vertices that move along x: written back into
// the renderer's buffer, each vertex stays within its maximum distance of its
// skinned position, the first row sits on it, and the others swing under gravity.
TEST_F(ClothTest, ASkinnedClothStaysWithinItsMaximumDistanceOfTheSkinnedVertices)
{
    SheetData sheet(5, 1.0f);
    Transform& transform = MakeObject(Vector3f(0, 0, 0));
    auto& renderer = *Make<ClothTests::SkinnedMeshRenderer>();
    transform.GetGameObject().AddComponentInternal(&renderer);
    renderer.mesh = &MakeMesh(sheet);
    auto& cloth = Add<Zorvo::SkinnedCloth>(transform);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(renderer.cloth, &cloth);
    ASSERT_EQ(cloth.GetCoefficients().size(), sheet.positions.size());
    for (const Zorvo::ClothConstrainCoefficients& record : cloth.GetCoefficients())
    {
        EXPECT_EQ(record.maxDistance, 0.05f);
        EXPECT_EQ(record.collisionSphereRadius, 0.5f);
    }
    std::vector<Zorvo::ClothConstrainCoefficients> records(sheet.positions.size());
    for (size_t i = 0; i < records.size(); ++i)
        records[i].maxDistance = i < 5 ? 0.0f : 0.2f;
    cloth.SetCoefficients(records.data());
    cloth.SetEnabledFading(true, 0.0f);
    cloth.LateUpdate();
    EXPECT_EQ(cloth.GetFade(), 1.0f);

    // The renderer's interleaved buffer: position then normal per vertex.
    struct Vertex
    {
        Vector3f position;
        Vector3f normal;
    };
    std::vector<Vertex> buffer(sheet.positions.size());
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        std::vector<Vector3f> skinned(sheet.positions.size());
        for (size_t i = 0; i < buffer.size(); ++i)
        {
            skinned[i] = sheet.positions[i] + Vector3f(0.01f * float(frame), 0, 0);
            buffer[i] = {skinned[i], Vector3f(0, 1, 0)};
        }
        auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
        cloth.SetSkinnedVertices(bytes, bytes + sizeof(Vector3f), nullptr, sizeof(Vertex));
        StepClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
        for (size_t i = 0; i < buffer.size(); ++i)
        {
            const float distance = Magnitude(buffer[i].position - skinned[i]);
            EXPECT_LE(distance, records[i].maxDistance + 1e-4f) << i << " in frame " << frame;
            farthest = std::max(farthest, distance);
        }
    }
    EXPECT_GT(farthest, 0.1f);

    // Fading out to nothing pins every vertex and then switches the cloth off.
    cloth.SetEnabledFading(false, 0.0f);
    cloth.LateUpdate();
    EXPECT_FALSE(cloth.GetEnabled());
    EXPECT_EQ(renderer.cloth, nullptr);
}

// The cloth holds pointers into the buffer of the renderer that skinned for it. Once another renderer has taken
// that one's place, the cloth writes nothing back until the new renderer has skinned for it.
// A skinned cloth kept over a level load keeps its cloth scene: the world is not reset under it.
TEST_F(ClothTest, ASkinnedClothThatLivesOnKeepsTheWorldFromBeingReset)
{
    SheetData sheet(5, 1.0f);
    ClothTests::SkinnedMeshRenderer* renderer = nullptr;
    auto& cloth = SkinnedSheet(sheet, renderer);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    m_Physics->ResetWorld();
    EXPECT_TRUE(HasClothScenes());
    EXPECT_EQ(cloth.GetKitCloth()->getNumberOfParticles(), static_cast<int>(sheet.positions.size()));
    StepClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
}

TEST_F(ClothTest, ASkinnedClothWritesBackOnlyIntoTheBufferOfTheRendererThatGaveItsVertices)
{
    SheetData sheet(3, 1.0f);
    Transform& transform = MakeObject(Vector3f(0, 0, 0));
    Zorvo::GameObject& gameObject = transform.GetGameObject();
    auto& first = *Make<ClothTests::SkinnedMeshRenderer>();
    gameObject.AddComponentInternal(&first);
    first.mesh = &MakeMesh(sheet);
    auto& cloth = Add<Zorvo::SkinnedCloth>(transform);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    cloth.SetEnabledFading(true, 0.0f);
    cloth.LateUpdate();
    std::vector<Vector3f> buffer(sheet.positions);
    cloth.SetSkinnedVertices(reinterpret_cast<uint8_t*>(buffer.data()), nullptr, nullptr, sizeof(Vector3f));
    StepClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
    EXPECT_NE(buffer, sheet.positions);

    gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&first));
    auto& second = *Make<ClothTests::SkinnedMeshRenderer>();
    gameObject.AddComponentInternal(&second);
    second.mesh = first.mesh;
    const std::vector<Vector3f> untouched(buffer.size(), Vector3f(7, 7, 7));
    buffer = untouched;
    StepClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
    EXPECT_EQ(buffer, untouched);
}
