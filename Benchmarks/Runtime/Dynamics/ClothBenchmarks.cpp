// The kit's cloth against a bare Bullet soft body made of the same sheet, in
// the same run: a 41 × 41 sheet falling onto a ball and draping over it. Our
// side is the kit scene's step with the cloth's own work (pins, constraints,
// tearing and sleep checks, the write into the receive buffers); the
// reference steps a soft-rigid world holding the same nodes, masses, links,
// faces and settings.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/PhysicsKit/ClothKit.h"

namespace
{
constexpr int kSide = 41;
constexpr float kSheetSize = 2.0f;
constexpr float kHeight = 1.0f;
constexpr float kBallRadius = 0.5f;
constexpr float kThickness = 0.05f;
// The kit's cell for the distance field cloth collides against.
constexpr float kCollisionCell = 0.05f;
constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.5f;
constexpr int kClothIterations = 5;
constexpr float kStep = 0.02f;
constexpr int kDrapeSteps = 250;

struct Sheet
{
    Sheet()
    {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                points.push_back(PhysicsKit::Vec3{kSheetSize * (float(x) / (kSide - 1) - 0.5f), kHeight,
                                                  kSheetSize * (float(z) / (kSide - 1) - 0.5f)});
        for (int z = 0; z + 1 < kSide; ++z)
            for (int x = 0; x + 1 < kSide; ++x)
            {
                const auto i = static_cast<uint16_t>(z * kSide + x);
                const auto row = static_cast<uint16_t>(kSide);
                triangles.insert(triangles.end(), {i, static_cast<uint16_t>(i + row), static_cast<uint16_t>(i + 1),
                                                   static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + row),
                                                   static_cast<uint16_t>(i + row + 1)});
            }
    }
    std::vector<PhysicsKit::Vec3> points;
    std::vector<uint16_t> triangles;
};

class KitCloth
{
public:
    explicit KitCloth(const Sheet& sheet)
    {
        m_Scene.setGravity(PhysicsKit::Vec3{0.0f, -9.81f, 0.0f});
        PhysicsKit::ActorDesc ballDesc;
        PhysicsKit::ShapeDesc ball;
        ball.type = PhysicsKit::kShapeSphere;
        ball.radius = kBallRadius;
        m_Scene.createActor(ballDesc)->createShape(ball);

        PhysicsKit::ClothMeshDesc meshDesc;
        meshDesc.numVertices = static_cast<uint32_t>(sheet.points.size());
        meshDesc.pointStrideBytes = sizeof(PhysicsKit::Vec3);
        meshDesc.points = sheet.points.data();
        meshDesc.numTriangles = static_cast<uint32_t>(sheet.triangles.size() / 3);
        meshDesc.triangleStrideBytes = 6;
        meshDesc.triangles = sheet.triangles.data();
        meshDesc.flags = PhysicsKit::kClothMesh16BitIndices;
        PhysicsKit::MemoryStream stream;
        PhysicsKit::CookClothMesh(meshDesc, stream);
        m_Mesh = PhysicsKit::GetPhysicsSDK().createClothMesh(stream);
        m_Positions.resize(sheet.points.size());
        m_Normals.resize(sheet.points.size());
        m_Indices.resize(sheet.triangles.size());
        PhysicsKit::ClothDesc desc;
        desc.clothMesh = m_Mesh;
        desc.meshData.verticesPosBegin = m_Positions.data();
        desc.meshData.verticesNormalBegin = m_Normals.data();
        desc.meshData.maxVertices = static_cast<uint32_t>(m_Positions.size());
        desc.meshData.numVerticesPtr = &m_VertexCount;
        desc.meshData.indicesBegin = m_Indices.data();
        desc.meshData.maxIndices = static_cast<uint32_t>(m_Indices.size());
        desc.meshData.numIndicesPtr = &m_IndexCount;
        desc.thickness = kThickness;
        desc.density = kDensity;
        desc.friction = kFriction;
        desc.solverIterations = kClothIterations;
        // Awake throughout, as the bare soft body is.
        desc.wakeUpCounter = 1e9f;
        desc.flags = PhysicsKit::kClothGravity;
        m_Cloth = m_Scene.createCloth(desc);
    }

    ~KitCloth()
    {
        if (m_Cloth != nullptr)
            m_Scene.releaseCloth(*m_Cloth);
        if (m_Mesh != nullptr)
            PhysicsKit::GetPhysicsSDK().releaseClothMesh(*m_Mesh);
    }

    bool Ready() const { return m_Cloth != nullptr; }
    void Step() { m_Scene.simulate(kStep); }
    float LowestPoint() const
    {
        float lowest = kHeight;
        for (const PhysicsKit::Vec3& p : m_Positions)
            lowest = std::min(lowest, p.y);
        return lowest;
    }

private:
    PhysicsKit::Scene m_Scene;
    PhysicsKit::ClothMesh* m_Mesh = nullptr;
    PhysicsKit::Cloth* m_Cloth = nullptr;
    std::vector<PhysicsKit::Vec3> m_Positions, m_Normals;
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexCount = 0, m_IndexCount = 0;
};

// The same sheet as a soft body in a soft-rigid world, as one would write it with Bullet alone.
class BareCloth
{
public:
    explicit BareCloth(const Sheet& sheet)
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_BallShape(kBallRadius)
    {
        m_World.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &m_BallShape);
        m_Ball = std::make_unique<btRigidBody>(info);
        m_World.addRigidBody(m_Ball.get());

        m_WorldInfo.m_broadphase = &m_Broadphase;
        m_WorldInfo.m_dispatcher = &m_Dispatcher;
        m_WorldInfo.m_gravity = btVector3(0, -9.81f, 0);
        m_WorldInfo.m_sparsesdf.Initialize();
        m_WorldInfo.m_sparsesdf.setDefaultVoxelsz(kCollisionCell);
        m_WorldInfo.m_sparsesdf.Reset();
        const int count = static_cast<int>(sheet.points.size());
        std::vector<btVector3> points;
        for (const PhysicsKit::Vec3& p : sheet.points)
            points.emplace_back(p.x, p.y, p.z);
        std::vector<btScalar> masses(count, 0.0f);
        for (size_t t = 0; t + 2 < sheet.triangles.size(); t += 3)
        {
            const btVector3& a = points[sheet.triangles[t]];
            const btScalar area =
                0.5f * (points[sheet.triangles[t + 1]] - a).cross(points[sheet.triangles[t + 2]] - a).length();
            for (int c = 0; c < 3; ++c)
                masses[sheet.triangles[t + c]] += kDensity * area / 3.0f;
        }
        m_Body = std::make_unique<btSoftBody>(&m_WorldInfo, count, points.data(), masses.data());
        std::set<std::pair<int, int>> edges;
        for (size_t t = 0; t + 2 < sheet.triangles.size(); t += 3)
        {
            const int a = sheet.triangles[t], b = sheet.triangles[t + 1], c = sheet.triangles[t + 2];
            for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
                if (edges.insert({std::min(p, q), std::max(p, q)}).second)
                    m_Body->appendLink(p, q);
            m_Body->appendFace(a, b, c);
        }
        m_Body->m_materials[0]->m_kLST = 1.0f;
        m_Body->m_cfg.kDP = 0.0f;
        m_Body->m_cfg.kDF = kFriction;
        m_Body->m_cfg.piterations = kClothIterations;
        m_Body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
        m_Body->getCollisionShape()->setMargin(kThickness);
        m_Body->setActivationState(DISABLE_DEACTIVATION);
        m_World.addSoftBody(m_Body.get());
    }

    ~BareCloth()
    {
        m_World.removeSoftBody(m_Body.get());
        m_World.removeRigidBody(m_Ball.get());
    }

    void Step()
    {
        m_World.stepSimulation(kStep, 0);
        m_WorldInfo.m_sparsesdf.GarbageCollect();
    }
    float LowestPoint() const
    {
        float lowest = kHeight;
        for (int i = 0; i < m_Body->m_nodes.size(); ++i)
            lowest = std::min(lowest, static_cast<float>(m_Body->m_nodes[i].m_x.y()));
        return lowest;
    }

private:
    btSoftBodyRigidBodyCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btSoftRigidDynamicsWorld m_World;
    btSphereShape m_BallShape;
    std::unique_ptr<btRigidBody> m_Ball;
    btSoftBodyWorldInfo m_WorldInfo;
    std::unique_ptr<btSoftBody> m_Body;
};

// One iteration is one step of each; the run covers the fall and the draping.
void ClothDrapesOverABall(benchmark::State& state)
{
    const Sheet sheet;
    KitCloth kit(sheet);
    BareCloth bare(sheet);
    if (!kit.Ready())
    {
        state.SkipWithError("the kit refused the cloth");
        return;
    }
    TimeAgainstReference(state, [&kit] { kit.Step(); }, [&bare] { bare.Step(); });
    // Both must have draped: the sheet hangs below the ball's top on both sides.
    if (!(kit.LowestPoint() < kBallRadius && bare.LowestPoint() < kBallRadius))
        state.SkipWithError("a cloth did not drape over the ball");
}
BENCHMARK(ClothDrapesOverABall)->Iterations(kDrapeSteps)->Unit(benchmark::kMicrosecond);
} // namespace
