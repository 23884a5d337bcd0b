#include "Platform/PhysicsKit/ClothKit.h"

#include "Platform/PhysicsKit/BulletConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

namespace PhysicsKit
{
namespace
{
// The stream's form: a tag, the counts, the flags, then the points and triangles.
constexpr uint32_t kClothMeshTag = 0x48544c43u;
// Particles slower than this count towards the cloth falling asleep.
constexpr float kSleepSpeed = 0.15f;
// A particle without area still needs some mass to be simulated.
constexpr float kMinParticleMass = 1e-4f;
constexpr float kCollisionCellSize = 0.05f;
// How far from the origin particles may be, and how thick and how large a shape
// they meet: Bullet's distance field counts its cells of the cell size in int
// and, past a few hundred million units from a shape, reads outside them.
constexpr float kClothReach = 1e6f;

bool WithinReach(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kClothReach;
}

template<class T>
T ReadAt(const void* base, uint32_t stride, uint32_t index, uint32_t component)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(base) + size_t(index) * stride + component * sizeof(T), sizeof(T));
    return value;
}

// Closed when every edge is shared by exactly two triangles.
bool IsClosed(const std::vector<uint16_t>& triangles)
{
    std::map<std::pair<int, int>, int> uses;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int c = 0; c < 3; ++c)
        {
            const int p = triangles[t + c], q = triangles[t + (c + 1) % 3];
            ++uses[{std::min(p, q), std::max(p, q)}];
        }
    return std::all_of(uses.begin(), uses.end(), [](const auto& use) { return use.second == 2; });
}
} // namespace

ClothMesh::ClothMesh(std::vector<float> points, std::vector<uint16_t> triangles, uint32_t flags)
    : m_Points(std::move(points)), m_Triangles(std::move(triangles)), m_Flags(flags)
{
}

bool CookClothMesh(const ClothMeshDesc& desc, MemoryStream& stream)
{
    if (desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr || desc.triangles == nullptr ||
        desc.numVertices > 0xFFFFu)
        return false;
    const bool small = (desc.flags & kClothMesh16BitIndices) != 0;
    std::vector<float> points(size_t(desc.numVertices) * 3);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        for (uint32_t c = 0; c < 3; ++c)
        {
            points[i * 3 + c] = ReadAt<float>(desc.points, desc.pointStrideBytes, i, c);
            if (!WithinReach(points[i * 3 + c]))
                return false;
        }
    std::vector<uint16_t> triangles(size_t(desc.numTriangles) * 3);
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
        for (uint32_t c = 0; c < 3; ++c)
        {
            const uint32_t index = small ? ReadAt<uint16_t>(desc.triangles, desc.triangleStrideBytes, t, c)
                                         : ReadAt<uint32_t>(desc.triangles, desc.triangleStrideBytes, t, c);
            if (index >= desc.numVertices)
                return false;
            triangles[t * 3 + c] = static_cast<uint16_t>(index);
        }
    stream = MemoryStream();
    for (const uint32_t word : {kClothMeshTag, desc.numVertices, desc.numTriangles, desc.flags})
        stream.storeDword(word);
    stream.storeBuffer(points.data(), points.size() * sizeof(float));
    stream.storeBuffer(triangles.data(), triangles.size() * sizeof(uint16_t));
    return true;
}

ClothMesh* PhysicsSDK::createClothMesh(const MemoryStream& stream)
{
    MemoryStream reader(stream.data(), stream.size());
    uint32_t header[4] = {};
    if (!reader.readBuffer(header, sizeof(header)) || header[0] != kClothMeshTag || header[1] == 0 ||
        header[1] > 0xFFFFu || header[2] == 0 || header[2] > stream.size())
        return nullptr;
    std::vector<float> points(size_t(header[1]) * 3);
    std::vector<uint16_t> triangles(size_t(header[2]) * 3);
    if (!reader.readBuffer(points.data(), points.size() * sizeof(float)) ||
        !reader.readBuffer(triangles.data(), triangles.size() * sizeof(uint16_t)))
        return nullptr;
    for (uint16_t index : triangles)
        if (index >= header[1])
            return nullptr;
    for (float value : points)
        if (!WithinReach(value))
            return nullptr;
    return new ClothMesh(std::move(points), std::move(triangles), header[3]);
}

void PhysicsSDK::releaseClothMesh(ClothMesh& mesh)
{
    delete &mesh;
}

Cloth* Scene::createCloth(const ClothDesc& desc)
{
    if (desc.clothMesh == nullptr || desc.meshData.verticesPosBegin == nullptr ||
        desc.meshData.maxVertices < static_cast<uint32_t>(desc.clothMesh->GetVertexCount()) || desc.density <= 0.0f)
        return nullptr;
    const ClothMesh& mesh = *desc.clothMesh;
    auto worldInfo = std::make_unique<btSoftBodyWorldInfo>();
    worldInfo->m_broadphase = m_Broadphase.get();
    worldInfo->m_dispatcher = m_Dispatcher.get();
    worldInfo->m_gravity = m_World->getGravity();
    // Bullet's default cells are too coarse for cloth resting on small shapes.
    worldInfo->m_sparsesdf.Initialize();
    worldInfo->m_sparsesdf.setDefaultVoxelsz(kCollisionCellSize);
    worldInfo->m_sparsesdf.Reset();
    const int count = mesh.GetVertexCount();
    std::vector<btVector3> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = btVector3(mesh.GetPoints()[i * 3], mesh.GetPoints()[i * 3 + 1], mesh.GetPoints()[i * 3 + 2]);
    // Each particle carries a third of the area of the triangles around it.
    std::vector<btScalar> masses(count, 0.0f);
    const std::vector<uint16_t>& triangles = mesh.GetTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const btVector3& a = points[triangles[t]];
        const btScalar area = 0.5f * (points[triangles[t + 1]] - a).cross(points[triangles[t + 2]] - a).length();
        for (int c = 0; c < 3; ++c)
            masses[triangles[t + c]] += desc.density * area / 3.0f;
    }
    for (btScalar& mass : masses)
        mass = std::max(mass, kMinParticleMass);
    auto body = std::make_unique<btSoftBody>(worldInfo.get(), count, points.data(), masses.data());
    std::set<std::pair<int, int>> edges;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a == b || b == c || a == c)
            continue;
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            if (edges.insert({std::min(p, q), std::max(p, q)}).second)
                body->appendLink(p, q);
        body->appendFace(a, b, c);
    }
    auto* cloth = new Cloth(*this, desc, std::move(body), std::move(worldInfo));
    static_cast<btSoftRigidDynamicsWorld&>(*m_World).addSoftBody(cloth->m_Body.get());
    m_Cloths.push_back(cloth);
    return cloth;
}

void Scene::releaseCloth(Cloth& cloth)
{
    auto found = std::find(m_Cloths.begin(), m_Cloths.end(), &cloth);
    if (found == m_Cloths.end())
        return;
    m_Cloths.erase(found);
    static_cast<btSoftRigidDynamicsWorld&>(*m_World).removeSoftBody(cloth.m_Body.get());
    delete &cloth;
}

Cloth::Cloth(Scene& scene, const ClothDesc& desc, std::unique_ptr<btSoftBody> body,
             std::unique_ptr<btSoftBodyWorldInfo> worldInfo)
    : m_Scene(scene), m_WorldInfo(std::move(worldInfo)), m_Body(std::move(body)), m_Mesh(desc.clothMesh),
      m_MeshData(desc.meshData), m_UserData(desc.userData), m_Flags(desc.flags), m_Thickness(desc.thickness),
      m_SelfCollisionThickness(desc.selfCollisionThickness), m_BendingStiffness(desc.bendingStiffness),
      m_StretchingStiffness(desc.stretchingStiffness), m_Damping(desc.dampingCoefficient), m_Friction(desc.friction),
      m_Pressure(desc.pressure), m_Density(desc.density), m_TearFactor(desc.tearFactor),
      m_CollisionResponse(desc.collisionResponseCoefficient),
      m_AttachmentResponse(desc.attachmentResponseCoefficient), m_AttachmentTearFactor(desc.attachmentTearFactor),
      m_WakeCounter(desc.wakeUpCounter)
{
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kClothObject);
    m_Body->setUserIndex2(desc.collisionGroup);
    m_Body->m_cfg.piterations = std::max(1, desc.solverIterations);
    m_Body->setActivationState(DISABLE_DEACTIVATION);
    m_EdgeLinkCount = m_Body->m_links.size();
    m_Closed = IsClosed(desc.clothMesh->GetTriangles());
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        m_RestPoints.push_back(FromBullet(m_Body->m_nodes[i].m_x));
        m_Parents.push_back(static_cast<uint16_t>(i));
    }
    ApplyMaterial();
    WriteMeshData();
}

Cloth::~Cloth() = default;

int Cloth::getNumberOfParticles() const
{
    return m_Body->m_nodes.size();
}

// The settings as Bullet takes them; bending links exist only while bending is on.
void Cloth::ApplyMaterial()
{
    btSoftBody& body = *m_Body;
    body.m_materials[0]->m_kLST = m_StretchingStiffness;
    if (body.m_links.size() > m_EdgeLinkCount)
        body.m_links.resize(m_EdgeLinkCount);
    if ((m_Flags & kClothBending) != 0 && m_BendingStiffness > 0.0f)
    {
        if (body.m_materials.size() < 2)
            body.appendMaterial();
        body.m_materials[1]->m_kLST = m_BendingStiffness;
        body.generateBendingConstraints(2, body.m_materials[1]);
    }
    ResetRestLengths();
    body.m_cfg.kDP = (m_Flags & kClothDamping) != 0 ? m_Damping : 0.0f;
    body.m_cfg.kDF = m_Friction;
    // Pressure needs an enclosed volume; on an open sheet Bullet divides by a volume of 0.
    body.m_cfg.kPR = (m_Flags & kClothPressure) != 0 && m_Closed ? m_Pressure : 0.0f;
    body.m_cfg.collisions = (m_Flags & kClothDisableCollision) != 0 ? 0 : int(btSoftBody::fCollision::SDF_RS);
    body.getCollisionShape()->setMargin(std::min(m_Thickness, kClothReach));
    const bool frozen = m_Sleeping || (m_Flags & kClothStatic) != 0;
    body.forceActivationState(frozen ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
}

// Rest lengths come from the cooked mesh, so neither re-linking nor tearing takes the current stretch for rest.
void Cloth::ResetRestLengths()
{
    btSoftBody& body = *m_Body;
    const btSoftBody::Node* first = &body.m_nodes[0];
    for (int i = 0; i < body.m_links.size(); ++i)
    {
        btSoftBody::Link& link = body.m_links[i];
        link.m_rl = ToBullet(m_RestPoints[link.m_n[0] - first]).distance(ToBullet(m_RestPoints[link.m_n[1] - first]));
        link.m_c1 = link.m_rl * link.m_rl;
    }
    body.updateLinkConstants();
    body.updateArea();
    body.m_bUpdateRtCst = false;
}

// Every mesh edge stretched past the tear factor splits one of its particles, at most once per particle and step.
void Cloth::Tear()
{
    if ((m_Flags & kClothTearable) == 0 || (m_Mesh->GetFlags() & kClothMeshTearable) == 0)
        return;
    btSoftBody& body = *m_Body;
    const auto stretched = [&body, this](int i) {
        const btSoftBody::Link& link = body.m_links[i];
        return link.m_n[0]->m_x.distance(link.m_n[1]->m_x) > link.m_rl * m_TearFactor;
    };
    int edge = 0;
    while (edge < m_EdgeLinkCount && !stretched(edge))
        ++edge;
    if (edge == m_EdgeLinkCount)
        return;
    // The bending links are made again from the torn edges.
    body.m_links.resize(m_EdgeLinkCount);
    std::vector<bool> split(body.m_nodes.size(), false);
    for (; edge < m_EdgeLinkCount; ++edge)
    {
        const btSoftBody::Node* first = &body.m_nodes[0];
        const int a = int(body.m_links[edge].m_n[0] - first), b = int(body.m_links[edge].m_n[1] - first);
        if (split[a] || split[b] || !stretched(edge) || !(SplitParticle(a, b) || SplitParticle(b, a)))
            continue;
        split[a] = split[b] = true;
        split.push_back(true);
    }
    m_EdgeLinkCount = body.m_links.size();
    ApplyMaterial();
}

// The triangles around the particle on the far side from `towards` move to a new particle at the same place,
// which opens a crack across the stretched edge. Nothing happens at a border or when the buffers are full.
bool Cloth::SplitParticle(int node, int towards)
{
    btSoftBody& body = *m_Body;
    if (uint32_t(body.m_nodes.size()) >= m_MeshData.maxVertices || body.m_nodes.size() >= 0xFFFF)
        return false;
    const btVector3 origin = body.m_nodes[node].m_x;
    const btVector3 direction = body.m_nodes[towards].m_x - origin;
    std::vector<int> far;
    int near = 0;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        if (face.m_n[0] != &body.m_nodes[node] && face.m_n[1] != &body.m_nodes[node] &&
            face.m_n[2] != &body.m_nodes[node])
            continue;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        if ((centre - origin).dot(direction) < 0.0f)
            far.push_back(f);
        else
            ++near;
    }
    if (far.empty() || near == 0)
        return false;
    const btSoftBody::Node original = body.m_nodes[node];
    const btScalar mass = original.m_im > 0.0f ? 0.5f / original.m_im : 0.0f;
    body.appendNode(original.m_x, mass);
    body.m_nodes[node].m_im = mass > 0.0f ? 1.0f / mass : 0.0f;
    btSoftBody::Node& added = body.m_nodes[body.m_nodes.size() - 1];
    btSoftBody::Node* parent = &body.m_nodes[node];
    added.m_q = original.m_q;
    added.m_v = original.m_v;
    added.m_n = original.m_n;
    added.m_material = original.m_material;
    for (int f : far)
        for (btSoftBody::Node*& corner : body.m_faces[f].m_n)
            if (corner == parent)
                corner = &added;
    // An edge now used only by moved triangles follows them; one used by both sides is doubled.
    const auto usedBy = [&body](const btSoftBody::Node* p, const btSoftBody::Node* q) {
        for (int f = 0; f < body.m_faces.size(); ++f)
        {
            const auto& n = body.m_faces[f].m_n;
            if ((n[0] == p || n[1] == p || n[2] == p) && (n[0] == q || n[1] == q || n[2] == q))
                return true;
        }
        return false;
    };
    const int links = body.m_links.size();
    for (int i = 0; i < links; ++i)
        for (int end = 0; end < 2; ++end)
        {
            if (body.m_links[i].m_n[end] != parent)
                continue;
            btSoftBody::Node* other = body.m_links[i].m_n[1 - end];
            if (!usedBy(&added, other))
                continue;
            if (usedBy(parent, other))
            {
                btSoftBody::Link copy = body.m_links[i];
                copy.m_n[end] = &added;
                body.m_links.push_back(copy);
            }
            else
                body.m_links[i].m_n[end] = &added;
        }
    m_RestPoints.push_back(m_RestPoints[node]);
    m_Parents.push_back(static_cast<uint16_t>(node));
    return true;
}

void Cloth::setFlags(uint32_t flags)
{
    m_Flags = flags;
    ApplyMaterial();
}

void Cloth::setThickness(float thickness)
{
    m_Thickness = thickness;
    ApplyMaterial();
}

void Cloth::setBendingStiffness(float stiffness)
{
    m_BendingStiffness = stiffness;
    ApplyMaterial();
}

void Cloth::setStretchingStiffness(float stiffness)
{
    m_StretchingStiffness = stiffness;
    ApplyMaterial();
}

void Cloth::setDampingCoefficient(float damping)
{
    m_Damping = damping;
    ApplyMaterial();
}

void Cloth::setFriction(float friction)
{
    m_Friction = friction;
    ApplyMaterial();
}

void Cloth::setPressure(float pressure)
{
    m_Pressure = pressure;
    ApplyMaterial();
}

void Cloth::wakeUp(float wakeCounterValue)
{
    m_WakeCounter = wakeCounterValue;
    m_SlowTime = 0.0f;
    m_Sleeping = false;
    ApplyMaterial();
}

void Cloth::putToSleep()
{
    m_Sleeping = true;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_Body->m_nodes[i].m_v.setZero();
    ApplyMaterial();
}

// One-way attachments pin their particles to the shape; two-way ones are Bullet anchors that pull the body too.
void Cloth::attachToShape(const Shape& shape, uint32_t attachmentFlags)
{
    btRigidBody* rigid = shape.getActor().m_Body.get();
    const auto* convex = dynamic_cast<const btConvexShape*>(shape.m_Geometry.get());
    if (convex == nullptr)
        return;
    const btTransform pose = shape.WorldPose();
    const bool twoWay = (attachmentFlags & kClothAttachmentTwoWay) != 0 && rigid->getInvMass() > 0.0f;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        btGjkEpaSolver2::sResults results;
        if (btGjkEpaSolver2::SignedDistance(node.m_x, 0.0f, convex, pose, results) > m_Thickness)
            continue;
        const bool tearable = (attachmentFlags & kClothAttachmentTearable) != 0;
        if (twoWay)
        {
            m_Body->appendAnchor(i, rigid, false, std::clamp(m_AttachmentResponse, 0.0f, 1.0f));
            if (tearable)
                m_TearableAnchors.push_back({i, rigid});
        }
        else
            m_Pins.push_back({i, rigid, FromBullet(rigid->getWorldTransform().inverse() * node.m_x), tearable});
    }
}

namespace
{
// The point of triangle abc nearest to p, by the region of the triangle p projects into.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c)
{
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// A triangle stretched over more cells than this, or lying off in the far
// distance, is left out: only a cloth that has blown apart has one.
constexpr int64_t kMostCellsAcross = 8;
constexpr btScalar kFarthestCell = 1e9f;

// The cells the box covers, false when it covers too many or is not finite.
bool CellRange(const btVector3& low, const btVector3& high, btScalar cell, int64_t first[3], int64_t last[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const btScalar from = low[axis] / cell, to = high[axis] / cell;
        if (!(std::fabs(from) < kFarthestCell && std::fabs(to) < kFarthestCell))
            return false;
        first[axis] = static_cast<int64_t>(std::floor(from));
        last[axis] = static_cast<int64_t>(std::floor(to));
        if (last[axis] - first[axis] >= kMostCellsAcross)
            return false;
    }
    return true;
}

uint64_t CellKey(int64_t x, int64_t y, int64_t z)
{
    constexpr uint64_t kMask = 0x1FFFFF;
    return (uint64_t(x) & kMask) << 42 | (uint64_t(y) & kMask) << 21 | (uint64_t(z) & kMask);
}
} // namespace

// The triangles go into a hash grid by their bounds; each particle is then
// tested against the triangles of its cell that it is not a corner of, and
// it and the triangle are pushed apart, by their inverse masses, to the
// thickness; what is left of their closing speed goes.
void Cloth::SelfCollide()
{
    const btScalar thickness = m_SelfCollisionThickness;
    btSoftBody& body = *m_Body;
    if ((m_Flags & kClothSelfCollision) == 0 || !(thickness > 0.0f) || body.m_faces.size() == 0)
        return;
    btScalar longest = 0.0f;
    for (int i = 0; i < m_EdgeLinkCount; ++i)
        longest = std::max(longest, body.m_links[i].m_rl);
    const btScalar cell = std::max(2.0f * thickness, longest);
    std::vector<std::pair<uint64_t, int>> cells;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        btVector3 low = face.m_n[0]->m_x, high = low;
        for (int k = 1; k < 3; ++k)
        {
            low.setMin(face.m_n[k]->m_x);
            high.setMax(face.m_n[k]->m_x);
        }
        low -= btVector3(thickness, thickness, thickness);
        high += btVector3(thickness, thickness, thickness);
        int64_t from[3], to[3];
        if (!CellRange(low, high, cell, from, to))
            continue;
        for (int64_t x = from[0]; x <= to[0]; ++x)
            for (int64_t y = from[1]; y <= to[1]; ++y)
                for (int64_t z = from[2]; z <= to[2]; ++z)
                    cells.push_back({CellKey(x, y, z), f});
    }
    std::sort(cells.begin(), cells.end());
    for (int i = 0; i < body.m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = body.m_nodes[i];
        int64_t at[3], same[3];
        if (!CellRange(node.m_x, node.m_x, cell, at, same))
            continue;
        const uint64_t key = CellKey(at[0], at[1], at[2]);
        auto [begin, end] = std::equal_range(cells.begin(), cells.end(), std::pair<uint64_t, int>{key, -1},
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto entry = begin; entry != end; ++entry)
        {
            btSoftBody::Face& face = body.m_faces[entry->second];
            if (face.m_n[0] == &node || face.m_n[1] == &node || face.m_n[2] == &node)
                continue;
            const btVector3& a = face.m_n[0]->m_x;
            btVector3 normal = (face.m_n[1]->m_x - a).cross(face.m_n[2]->m_x - a);
            if (normal.fuzzyZero())
                continue;
            normal.normalize();
            const btVector3 closest = ClosestPointOnTriangle(node.m_x, a, face.m_n[1]->m_x, face.m_n[2]->m_x);
            const btVector3 offset = node.m_x - closest;
            const btScalar distance = offset.length();
            if (distance >= thickness)
                continue;
            // Off the side the particle is on; one lying in the plane goes along the normal.
            const btScalar side = offset.dot(normal) < 0.0f ? -1.0f : 1.0f;
            const btVector3 direction = distance > 1e-6f ? offset / distance : normal * side;
            const btScalar faceInverseMass = (face.m_n[0]->m_im + face.m_n[1]->m_im + face.m_n[2]->m_im) / 3.0f;
            const btScalar total = node.m_im + faceInverseMass;
            if (total <= 0.0f)
                continue;
            const btScalar ownShare = node.m_im / total, faceShare = faceInverseMass / total;
            const btVector3 correction = direction * (thickness - distance);
            node.m_x += correction * ownShare;
            const btVector3 faceVelocity = (face.m_n[0]->m_v + face.m_n[1]->m_v + face.m_n[2]->m_v) / 3.0f;
            const btScalar closing = (node.m_v - faceVelocity).dot(direction);
            for (btSoftBody::Node* corner : face.m_n)
            {
                corner->m_x -= correction * faceShare;
                if (closing < 0.0f)
                    corner->m_v += direction * (closing * faceShare);
            }
            if (closing < 0.0f)
                node.m_v -= direction * (closing * ownShare);
        }
    }
}

void Cloth::setAttachmentResponseCoefficient(float coefficient)
{
    m_AttachmentResponse = coefficient;
    btSoftBody::tAnchorArray& anchors = m_Body->m_anchors;
    for (int i = 0; i < anchors.size(); ++i)
        anchors[i].m_influence = std::clamp(coefficient, 0.0f, 1.0f);
}

void Cloth::TearAttachments()
{
    const bool anyTearable = !m_TearableAnchors.empty() ||
                             std::any_of(m_Pins.begin(), m_Pins.end(), [](const Pin& pin) { return pin.tearable; });
    if (!anyTearable)
        return;
    btSoftBody& body = *m_Body;
    const btSoftBody::Node* first = &body.m_nodes[0];
    std::vector<bool> overstretched(body.m_nodes.size(), false);
    for (int i = 0; i < m_EdgeLinkCount; ++i)
    {
        const btSoftBody::Link& link = body.m_links[i];
        if (link.m_n[0]->m_x.distance(link.m_n[1]->m_x) > link.m_rl * m_AttachmentTearFactor)
            overstretched[link.m_n[0] - first] = overstretched[link.m_n[1] - first] = true;
    }
    std::erase_if(m_Pins, [&overstretched](const Pin& pin) { return pin.tearable && overstretched[pin.node]; });
    btSoftBody::tAnchorArray& anchors = body.m_anchors;
    for (int i = anchors.size() - 1; i >= 0; --i)
    {
        const int node = int(anchors[i].m_node - first);
        const btRigidBody* rigid = anchors[i].m_body;
        const auto torn = std::find_if(m_TearableAnchors.begin(), m_TearableAnchors.end(),
                                       [node, rigid](const TearableAnchor& a) { return a.node == node && a.body == rigid; });
        if (torn == m_TearableAnchors.end() || !overstretched[node])
            continue;
        m_TearableAnchors.erase(torn);
        anchors.swap(i, anchors.size() - 1);
        anchors.pop_back();
    }
}

void Cloth::detachFromShape(const Shape& shape)
{
    ForgetBody(shape.getActor().m_Body.get());
}

void Cloth::ForgetBody(const btRigidBody* body)
{
    btSoftBody::tAnchorArray& anchors = m_Body->m_anchors;
    for (int i = anchors.size() - 1; i >= 0; --i)
        if (anchors[i].m_body == body)
        {
            anchors.swap(i, anchors.size() - 1);
            anchors.pop_back();
        }
    std::erase_if(m_Pins, [body](const Pin& pin) { return pin.body == body; });
    std::erase_if(m_TearableAnchors, [body](const TearableAnchor& anchor) { return anchor.body == body; });
}

// Pinned particles keep their mass (Bullet's link constants divide by it) and are put back on their body instead.
void Cloth::MovePins(float dt)
{
    for (const Pin& pin : m_Pins)
    {
        btSoftBody::Node& node = m_Body->m_nodes[pin.node];
        const btVector3 target = pin.body->getWorldTransform() * ToBullet(pin.local);
        node.m_v = (target - node.m_q) / dt;
        node.m_x = target;
    }
}

void Cloth::addDirectedForceAtPos(const Vec3& position, const Vec3& force, float radius, ForceMode mode)
{
    const btVector3 centre = ToBullet(position);
    const btVector3 amount = ToBullet(force);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        const btScalar distance = (node.m_x - centre).length();
        if (distance > radius || node.m_im <= 0.0f)
            continue;
        const btScalar falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
        switch (mode)
        {
        case kForce:
            node.m_f += amount * falloff;
            break;
        case kAcceleration:
            node.m_f += amount * (falloff / node.m_im);
            break;
        case kImpulse:
        case kSmoothImpulse:
            node.m_v += amount * (falloff * node.m_im);
            break;
        case kVelocityChange:
        case kSmoothVelocityChange:
            node.m_v += amount * falloff;
            break;
        }
    }
}

void Cloth::setPositions(const void* positions, uint32_t byteStride)
{
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        node.m_x = btVector3(ReadAt<float>(positions, byteStride, i, 0), ReadAt<float>(positions, byteStride, i, 1),
                             ReadAt<float>(positions, byteStride, i, 2));
        node.m_q = node.m_x;
        node.m_v.setZero();
    }
}

std::vector<Vec3> Cloth::ReadPerParticle(const void* data, uint32_t byteStride) const
{
    std::vector<Vec3> values(data != nullptr ? m_Body->m_nodes.size() : 0);
    for (uint32_t i = 0; i < values.size(); ++i)
        values[i] = Vec3{ReadAt<float>(data, byteStride, i, 0), ReadAt<float>(data, byteStride, i, 1),
                         ReadAt<float>(data, byteStride, i, 2)};
    return values;
}

void Cloth::setConstrainPositions(const void* positions, uint32_t byteStride)
{
    m_ConstrainPositions = ReadPerParticle(positions, byteStride);
}

void Cloth::setConstrainNormals(const void* normals, uint32_t byteStride)
{
    m_ConstrainNormals = ReadPerParticle(normals, byteStride);
}

void Cloth::setConstrainCoefficients(const void* coefficients, uint32_t byteStride)
{
    m_ConstrainCoefficients.resize(coefficients != nullptr ? m_Body->m_nodes.size() : 0);
    for (size_t i = 0; i < m_ConstrainCoefficients.size(); ++i)
        std::memcpy(&m_ConstrainCoefficients[i], static_cast<const uint8_t*>(coefficients) + i * byteStride,
                    sizeof(ClothConstrainCoefficients));
}

// Each constrained particle is put back inside its allowed region; its velocity follows the correction.
void Cloth::Constrain(float dt)
{
    const size_t count = std::min(m_ConstrainPositions.size(), m_ConstrainCoefficients.size());
    const bool haveNormals = m_ConstrainNormals.size() >= count;
    for (size_t i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        const ClothConstrainCoefficients& c = m_ConstrainCoefficients[i];
        const btVector3 anchor = ToBullet(m_ConstrainPositions[i]);
        btVector3 normal = haveNormals ? ToBullet(m_ConstrainNormals[i]) : btVector3(0, 0, 0);
        normal = normal.length2() > 0.0f ? normal.normalized() : btVector3(0, 0, 0);
        btVector3 x = node.m_x;
        if (c.collisionSphereDistance > 0.0f && c.collisionSphereRadius > 0.0f && normal.length2() > 0.0f)
        {
            const btVector3 centre = anchor - normal * c.collisionSphereDistance;
            const btVector3 out = x - centre;
            if (out.length() < c.collisionSphereRadius)
                x = centre + (out.length2() > 0.0f ? out.normalized() : normal) * c.collisionSphereRadius;
        }
        // The allowed region: an ellipsoid, longer along the normal for a positive bias, flatter for a negative one.
        const float maxDistance = std::max(0.0f, c.maxDistance);
        const float bias = normal.length2() > 0.0f ? std::clamp(c.maxDistanceBias, -1.0f, 1.0f) : 0.0f;
        const float alongRadius = maxDistance * (1.0f + bias), acrossRadius = maxDistance * (1.0f - bias);
        const btVector3 offset = x - anchor;
        const btScalar along = alongRadius > 0.0f ? normal.dot(offset) : 0.0f;
        const btVector3 across = acrossRadius > 0.0f ? offset - normal * normal.dot(offset) : btVector3(0, 0, 0);
        const btScalar a = alongRadius > 0.0f ? along / alongRadius : 0.0f;
        const btScalar b = acrossRadius > 0.0f ? across.length() / acrossRadius : 0.0f;
        const btScalar reach = std::sqrt(a * a + b * b);
        if (reach > 1.0f || alongRadius <= 0.0f || acrossRadius <= 0.0f)
            x = anchor + (normal * along + across) / std::max<btScalar>(reach, 1.0f);
        if (x != node.m_x)
        {
            node.m_v = dt > 0.0f ? (x - node.m_q) / dt : btVector3(0, 0, 0);
            node.m_x = x;
        }
    }
}

void Cloth::BeforeStep(float dt, const Vec3& gravity)
{
    m_WorldInfo->m_gravity = (m_Flags & kClothGravity) != 0 ? ToBullet(gravity) : btVector3(0, 0, 0);
    if (m_Sleeping || (m_Flags & kClothStatic) != 0 || dt <= 0.0f)
        return;
    m_Body->addVelocity(ToBullet(m_ExternalAcceleration) * dt);
    KeepParticlesInReach(dt);
}

// A particle that a vast acceleration or push would fling away goes as fast as
// a body may instead, and stops at the edge of the reach.
void Cloth::KeepParticlesInReach(float dt)
{
    const btVector3 gravity = m_WorldInfo->m_gravity * dt;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        const btVector3 predicted = node.m_v + node.m_f * (node.m_im * dt) + gravity;
        if (predicted.length2() > kFastestSpeed * kFastestSpeed || !IsFinite(predicted))
        {
            node.m_f.setZero();
            node.m_v = LimitedVelocity(predicted);
        }
        const btVector3 next = node.m_x + node.m_v * dt;
        if (WithinReach(next.x()) && WithinReach(next.y()) && WithinReach(next.z()))
            continue;
        for (int axis = 0; axis < 3; ++axis)
            node.m_x[axis] = std::clamp(std::isfinite(node.m_x[axis]) ? node.m_x[axis] : 0.0f, -kClothReach, kClothReach);
        node.m_v.setZero();
        node.m_f.setZero();
    }
}

bool Cloth::MayMeet(const btVector3& boundsMin, const btVector3& boundsMax)
{
    const btVector3 size = boundsMax - boundsMin;
    const btScalar largest = 2.0f * kClothReach;
    return IsFinite(size) && size.x() <= largest && size.y() <= largest && size.z() <= largest;
}

void Scene::AfterRigidStep(btDynamicsWorld* world, float)
{
    for (Cloth* cloth : static_cast<Scene*>(world->getWorldUserInfo())->m_Cloths)
        cloth->RecordTouchedBodies();
}

void Cloth::RecordTouchedBodies()
{
    m_TouchedBodies.clear();
    const btSoftBody::tRContactArray& contacts = m_Body->m_rcontacts;
    for (int i = 0; i < contacts.size(); ++i)
    {
        btRigidBody* rigid = btRigidBody::upcast(const_cast<btCollisionObject*>(contacts[i].m_cti.m_colObj));
        if (rigid == nullptr || rigid->getInvMass() <= 0.0f ||
            std::any_of(m_TouchedBodies.begin(), m_TouchedBodies.end(),
                        [rigid](const TouchedBody& touched) { return touched.body == rigid; }))
            continue;
        m_TouchedBodies.push_back({rigid, FromBullet(rigid->getLinearVelocity()), FromBullet(rigid->getAngularVelocity())});
    }
}

void Cloth::ScaleCollisionPushes()
{
    const btScalar response = (m_Flags & kClothCollisionTwoWay) != 0 ? m_CollisionResponse : 0.0f;
    for (const TouchedBody& touched : m_TouchedBodies)
    {
        const btVector3 linear = ToBullet(touched.linear), angular = ToBullet(touched.angular);
        touched.body->setLinearVelocity(linear + (touched.body->getLinearVelocity() - linear) * response);
        touched.body->setAngularVelocity(angular + (touched.body->getAngularVelocity() - angular) * response);
    }
    m_TouchedBodies.clear();
}

void Cloth::AfterStep(float dt)
{
    ScaleCollisionPushes();
    m_WorldInfo->m_sparsesdf.GarbageCollect();
    if (m_Sleeping || (m_Flags & kClothStatic) != 0 || dt <= 0.0f)
        return;
    SelfCollide();
    MovePins(dt);
    TearAttachments();
    Constrain(dt);
    Tear();
    btScalar fastest = 0.0f;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        fastest = std::max(fastest, m_Body->m_nodes[i].m_v.length2());
    m_SlowTime = fastest < kSleepSpeed * kSleepSpeed ? m_SlowTime + dt : 0.0f;
    if (m_SlowTime > m_WakeCounter)
        putToSleep();
    WriteMeshData();
}

void Cloth::WriteMeshData() const
{
    const ClothMeshData& data = m_MeshData;
    const btSoftBody& body = *m_Body;
    const uint32_t vertices = std::min<uint32_t>(body.m_nodes.size(), data.maxVertices);
    for (uint32_t i = 0; i < vertices; ++i)
    {
        const btSoftBody::Node& node = body.m_nodes[i];
        const float position[3] = {float(node.m_x.x()), float(node.m_x.y()), float(node.m_x.z())};
        std::memcpy(static_cast<uint8_t*>(data.verticesPosBegin) + size_t(i) * data.verticesPosByteStride, position,
                    sizeof(position));
        if (data.verticesNormalBegin == nullptr)
            continue;
        const float normal[3] = {float(node.m_n.x()), float(node.m_n.y()), float(node.m_n.z())};
        std::memcpy(static_cast<uint8_t*>(data.verticesNormalBegin) + size_t(i) * data.verticesNormalByteStride,
                    normal, sizeof(normal));
    }
    if (data.numVerticesPtr != nullptr)
        *data.numVerticesPtr = vertices;
    if (data.parentIndicesBegin != nullptr)
    {
        const uint32_t parents = std::min<uint32_t>(vertices, data.maxParentIndices);
        for (uint32_t i = 0; i < parents; ++i)
            std::memcpy(static_cast<uint8_t*>(data.parentIndicesBegin) + size_t(i) * data.parentIndicesByteStride,
                        &m_Parents[i], sizeof(uint16_t));
        if (data.numParentIndicesPtr != nullptr)
            *data.numParentIndicesPtr = parents;
    }
    if (data.indicesBegin == nullptr)
        return;
    const btSoftBody::Node* first = &body.m_nodes[0];
    const uint32_t indices = std::min<uint32_t>(uint32_t(body.m_faces.size()) * 3, data.maxIndices / 3 * 3);
    for (uint32_t i = 0; i < indices; ++i)
    {
        const auto index = static_cast<uint16_t>(body.m_faces[i / 3].m_n[i % 3] - first);
        std::memcpy(static_cast<uint8_t*>(data.indicesBegin) + size_t(i) * data.indicesByteStride, &index,
                    sizeof(index));
    }
    if (data.numIndicesPtr != nullptr)
        *data.numIndicesPtr = indices;
}
} // namespace PhysicsKit
