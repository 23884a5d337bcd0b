#include "Runtime/Dynamics/Cloth.h"

#include <algorithm>

#include "Platform/PhysicsKit/ClothKit.h"
#include "Runtime/Dynamics/ClothScenes.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCollision.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(Cloth, "Runtime/Dynamics/Cloth")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Cloth)
ZORVO_IMPLEMENT_OBJECT_CLASS(InteractiveCloth, "Runtime/Dynamics/Cloth")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(InteractiveCloth)
ZORVO_IMPLEMENT_OBJECT_CLASS(SkinnedCloth, "Runtime/Dynamics/Cloth")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SkinnedCloth)

namespace
{
// The kit's wake-up counter: one unit below the float nearest to 0.4.
constexpr float kWakeUpCounter = 0.39999998f;
constexpr const char* kBaseSource = "Runtime/Dynamics/DeformableMesh";
constexpr const char* kInteractiveSource = "Runtime/Dynamics/Cloth";

void ReportClothError(const char* message, const char* source)
{
    ReportMessage(message, 0, source, 0, kLogFlagError, 0, 0);
}

// Out-of-range values are reported and replaced by the bound they passed.
float AtLeastZero(float value, const char* source)
{
    if (value >= 0.0f)
        return value;
    ReportClothError("value must be greater than or equal to 0", source);
    return 0.0f;
}

float AboveZero(float value, const char* source)
{
    if (value > 0.0f)
        return value;
    ReportClothError("value must be greater than 0", source);
    return 0.0f;
}

float AtMostOne(float value, const char* source)
{
    if (value <= 1.0f)
        return value;
    ReportClothError("value must be smaller than or equal to 1", source);
    return 1.0f;
}

// A mesh channel per render vertex: through the weld map when given, else vertex by vertex.
// An absent channel empties the array.
template<class T>
void CopyChannel(const Mesh& mesh, int channel, const std::vector<uint16_t>* weld, size_t count, std::vector<T>& out)
{
    const VertexData& data = mesh.GetVertexData();
    out.clear();
    if (!data.HasChannel(channel))
        return;
    out.resize(count);
    StrideIterator<T> source = data.GetChannelBegin<T>(channel);
    for (size_t i = 0; i < static_cast<size_t>(mesh.GetVertexCount()); ++i)
    {
        const size_t target = weld != nullptr ? (*weld)[i] : i;
        if (target < count)
            out[target] = source[i];
    }
}

// True when every duplicate of a welded position has the same uv0, uv1 and colour as the vertex it welds to.
bool DuplicatesMatch(const Mesh& mesh, const std::vector<uint16_t>& weld)
{
    const VertexData& data = mesh.GetVertexData();
    for (size_t i = 0; i < weld.size(); ++i)
    {
        const size_t partner = weld[i];
        if (partner == i)
            continue;
        for (int channel : {kShaderChannelTexCoord0, kShaderChannelTexCoord1})
            if (data.HasChannel(channel))
            {
                StrideIterator<Vector2f> uv = data.GetChannelBegin<Vector2f>(channel);
                if (uv[i].x != uv[partner].x || uv[i].y != uv[partner].y)
                    return false;
            }
        if (data.HasChannel(kShaderChannelColor))
        {
            StrideIterator<ColorRGBA32> color = data.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
            if (!(color[i] == color[partner]))
                return false;
        }
    }
    return true;
}
} // namespace

Rand& Cloth::GetClothRandom()
{
    static Rand generator(1);
    return generator;
}

Cloth::Cloth(MemoryLabel label) : Behaviour(label), m_ManagerNode(this) {}

Cloth::~Cloth()
{
    Cleanup();
    m_ManagerNode.Unlink();
}

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f::zero;
    m_RandomAcceleration = Vector3f::zero;
}

void Cloth::AfterLoad(int mode)
{
    CheckStoredNumbers(*this, {}, {{m_ExternalAcceleration, "m_ExternalAcceleration", Vector3f::zero},
                                   {m_RandomAcceleration, "m_RandomAcceleration", Vector3f::zero}});
    if (m_KitCloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetExternalAcceleration(m_ExternalAcceleration);
        SetRandomAcceleration(m_RandomAcceleration);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AfterLoad(mode);
    if (IsActive())
    {
        if (m_KitCloth != nullptr)
            m_Changed = true;
        else
            Create();
    }
    else
        Cleanup();
    m_SuspendCount = 0;
    if (!GetEnabled())
        SetSuspended(true);
}

void Cloth::Deactivate(int operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Cloth::SetEnabled(bool value)
{
    if (value == GetEnabled())
        return;
    Super::SetEnabled(value);
    SetSuspended(!value);
}

void Cloth::RegisterWithManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_ManagerNode, -1);
}

void Cloth::UnregisterFromManager()
{
    if (BehaviourManagersExist())
        GetFixedBehaviourManager().RemoveBehaviour(m_ManagerNode);
}

void Cloth::FixedUpdate()
{
    if (m_KitCloth != nullptr)
    {
        const Vector3f random = RandomPointInsideCube(GetClothRandom(), m_RandomAcceleration);
        m_KitCloth->setExternalAcceleration(ToKit(m_ExternalAcceleration + random));
        if (m_Changed && !m_SleptByUs)
            m_KitCloth->wakeUp(kWakeUpCounter);
    }
    m_Changed = false;
}

void Cloth::SetSuspended(bool suspended)
{
    m_SuspendCount += suspended ? 1 : -1;
    if (m_KitCloth == nullptr)
        return;
    if (m_SuspendCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    if (m_KitCloth->isSleeping())
        return;
    m_SleptByUs = true;
    m_KitCloth->putToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_SleptByUs)
        return;
    m_SleptByUs = false;
    m_KitCloth->wakeUp(kWakeUpCounter);
}

void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    const uint32_t flags = m_KitCloth->getFlags();
    m_KitCloth->setFlags(on ? flags | flag : flags & ~flag);
}

void Cloth::SetThickness(float value)
{
    Store(m_Thickness, AboveZero(value, kBaseSource));
    if (m_KitCloth == nullptr)
        return;
    m_KitCloth->setThickness(m_Thickness);
    m_KitCloth->setSelfCollisionThickness(m_Thickness);
}

void Cloth::SetDamping(float value)
{
    Store(m_Damping, AtMostOne(AtLeastZero(value, kBaseSource), kBaseSource));
    if (m_KitCloth == nullptr)
        return;
    if (m_Damping > 0.0f)
        m_KitCloth->setDampingCoefficient(m_Damping);
    SetKitFlag(PhysicsKit::kClothDamping, m_Damping > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    Store(m_StretchingStiffness, AtMostOne(AboveZero(value, kBaseSource), kBaseSource));
    if (m_KitCloth != nullptr)
        m_KitCloth->setStretchingStiffness(m_StretchingStiffness);
}

void Cloth::SetBendingStiffness(float value)
{
    Store(m_BendingStiffness, AtMostOne(AtLeastZero(value, kBaseSource), kBaseSource));
    if (m_KitCloth == nullptr)
        return;
    if (m_BendingStiffness > 0.0f)
        m_KitCloth->setBendingStiffness(m_BendingStiffness);
    SetKitFlag(PhysicsKit::kClothBending, m_BendingStiffness > 0.0f);
}

void Cloth::SetUseGravity(bool value)
{
    Store(m_UseGravity, value);
    if (m_KitCloth != nullptr)
        SetKitFlag(PhysicsKit::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    Store(m_SelfCollision, value);
    if (m_KitCloth != nullptr)
        SetKitFlag(PhysicsKit::kClothSelfCollision, value);
}

void Cloth::SetExternalAcceleration(const Vector3f& value)
{
    if (CheckPhysicsValue(value, *this, "externalAcceleration"))
        Store(m_ExternalAcceleration, value);
}

void Cloth::SetRandomAcceleration(const Vector3f& value)
{
    if (CheckPhysicsValue(value, *this, "randomAcceleration"))
        Store(m_RandomAcceleration, value);
}

// Welds the mesh, sizes every buffer once for the capacity factor, and chooses
// whether the welded vertices are drawn as they are or the mesh's own vertices
// follow them through the weld map. With external output nothing is drawn from
// here and the weld map stays for whoever takes the simulated vertices.
bool Cloth::SetupMeshData(const Mesh& mesh, bool toWorld, bool externalOutput, int capacityFactor)
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* transform =
        gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
    std::vector<Vector3f> welded;
    std::vector<uint16_t> indices, weld;
    if (transform == nullptr || !ExtractCollisionTriangles(mesh, welded, indices, weld))
        return false;
    m_VertexCount = static_cast<uint32_t>(welded.size());
    m_IndexCount = static_cast<uint32_t>(indices.size());
    const bool split = !externalOutput && !DuplicatesMatch(mesh, weld);
    const size_t capacity = std::max<size_t>(m_VertexCount, size_t(m_VertexCount) * capacityFactor);
    m_Positions = std::move(welded);
    m_Positions.resize(capacity);
    m_Indices = std::move(indices);
    m_Indices.resize(std::max<size_t>(m_IndexCount, size_t(m_IndexCount) * capacityFactor), 0);

    if (!mesh.GetVertexData().HasChannel(kShaderChannelNormal))
        ReportClothError("Cloth simulation requires normals!", kBaseSource);
    CopyChannel(mesh, kShaderChannelNormal, &weld, m_VertexCount, m_Normals);
    m_Normals.resize(capacity, Vector3f::zero);
    if (capacityFactor >= 2)
        m_Parents.assign(capacity, 0);
    else
        m_Parents.clear();
    m_UntornVertexCount = m_VertexCount;
    m_UntornWeldCount = split ? static_cast<uint32_t>(weld.size()) : 0;

    // Split: the mesh's own vertices and triangles are drawn; direct: the welded ones.
    RenderArrays& render = m_RenderArrays;
    const std::vector<uint16_t>* attributeMap = split ? nullptr : &weld;
    const size_t renderVertices = split ? weld.size() : m_VertexCount;
    CopyChannel(mesh, kShaderChannelTexCoord0, attributeMap, renderVertices, render.uv0);
    CopyChannel(mesh, kShaderChannelTexCoord1, attributeMap, renderVertices, render.uv1);
    CopyChannel(mesh, kShaderChannelColor, attributeMap, renderVertices, render.colors);
    CopyChannel(mesh, kShaderChannelTangent, attributeMap, renderVertices, render.tangents);
    if (split)
    {
        std::vector<uint32_t> triangles;
        mesh.GetTriangles(triangles);
        render.indices.assign(triangles.begin(), triangles.end());
        m_WeldMap = std::move(weld);
    }
    else
    {
        render.indices.assign(m_Indices.begin(), m_Indices.begin() + m_IndexCount);
        m_WeldMap.clear();
    }
    render.positions.assign(renderVertices, Vector3f::zero);
    render.normals.assign(renderVertices, Vector3f::zero);
    if (externalOutput)
    {
        m_WeldMap = std::move(weld);
        render = RenderArrays{};
    }
    if (!toWorld)
        return true;

    const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
    const Matrix4x4f rotation = transform->GetLocalToWorldMatrixNoScale();
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        m_Positions[i] = localToWorld.MultiplyPoint3(m_Positions[i]);
        m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
    }
    m_KitVertexCount = m_VertexCount;
    return true;
}

PhysicsKit::ClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PhysicsKit::ClothMeshDesc desc;
    desc.numVertices = m_VertexCount;
    desc.numTriangles = m_IndexCount / 3;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_Positions.data();
    desc.triangles = m_Indices.data();
    desc.flags = PhysicsKit::kClothMesh16BitIndices | (tearable ? PhysicsKit::kClothMeshTearable : 0u);
    PhysicsKit::MemoryStream stream;
    if (!PhysicsKit::CookClothMesh(desc, stream))
    {
        ReportClothError("Failed cooking cloth", kBaseSource);
        return nullptr;
    }
    return PhysicsKit::GetPhysicsSDK().createClothMesh(stream);
}

void Cloth::SetupClothDesc(PhysicsKit::ClothDesc& desc, bool tearable)
{
    PhysicsKit::ClothMeshData& data = desc.meshData;
    data.verticesPosBegin = m_Positions.data();
    data.verticesNormalBegin = m_Normals.empty() ? nullptr : m_Normals.data();
    data.maxVertices = static_cast<uint32_t>(std::min(m_Positions.size(), m_Normals.size()));
    data.numVerticesPtr = &m_KitVertexCount;
    data.indicesBegin = m_Indices.data();
    data.maxIndices = static_cast<uint32_t>(m_Indices.size());
    data.numIndicesPtr = &m_KitIndexCount;
    if (!m_Parents.empty())
    {
        data.parentIndicesBegin = m_Parents.data();
        data.maxParentIndices = static_cast<uint32_t>(m_Parents.size());
        data.numParentIndicesPtr = &m_KitParentCount;
    }
    desc.collisionGroup = static_cast<int>(GetGameObject().GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    desc.userData = this;
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    const auto flag = [&desc](uint32_t bit, bool on) { desc.flags = on ? desc.flags | bit : desc.flags & ~bit; };
    flag(PhysicsKit::kClothBending, m_BendingStiffness > 0.0f);
    flag(PhysicsKit::kClothDamping, m_Damping > 0.0f);
    flag(PhysicsKit::kClothGravity, m_UseGravity);
    flag(PhysicsKit::kClothSelfCollision, m_SelfCollision);
}

// The welded vertices are drawn as they are, or the mesh's own vertices follow them through the weld map.
void Cloth::CompleteRenderArrays()
{
    AdoptTornVertices();
    RenderArrays& render = m_RenderArrays;
    const size_t count = render.positions.size();
    for (size_t i = 0; i < count; ++i)
    {
        const size_t source = m_WeldMap.empty() ? i : m_WeldMap[i];
        render.positions[i] = m_Positions[source];
        render.normals[i] = source < m_Normals.size() ? m_Normals[source] : Vector3f::zero;
    }
}

// Vertices the kit tore off are drawn from now on, with their parent's attributes;
// the triangles the kit moved onto them are drawn with them.
void Cloth::AdoptTornVertices()
{
    if (m_KitVertexCount <= m_VertexCount || m_Parents.size() < m_KitVertexCount)
        return;
    RenderArrays& render = m_RenderArrays;
    const auto inherit = [](auto& channel, uint16_t parent) {
        if (!channel.empty() && parent < channel.size())
            channel.push_back(channel[parent]);
    };
    for (uint32_t vertex = m_VertexCount; vertex < m_KitVertexCount; ++vertex)
    {
        if (!m_WeldMap.empty())
            m_WeldMap.push_back(static_cast<uint16_t>(vertex));
        const uint16_t parent = m_Parents[vertex];
        inherit(render.uv0, parent);
        inherit(render.uv1, parent);
        inherit(render.colors, parent);
        inherit(render.tangents, parent);
        render.positions.emplace_back(Vector3f::zero);
        render.normals.emplace_back(Vector3f::zero);
    }
    m_VertexCount = m_KitVertexCount;
    m_IndexCount = std::max(m_IndexCount, m_KitIndexCount);
    if (m_WeldMap.empty())
    {
        render.indices.assign(m_Indices.begin(), m_Indices.begin() + m_IndexCount);
        return;
    }
    // Render triangles follow the simulation's one for one; a torn vertex stands after the mesh's own vertices.
    const size_t shared = std::min<size_t>(render.indices.size(), m_IndexCount);
    for (size_t i = 0; i < shared; ++i)
        if (m_Indices[i] >= m_UntornVertexCount)
            render.indices[i] = static_cast<uint16_t>(m_UntornWeldCount + m_Indices[i] - m_UntornVertexCount);
}

void Cloth::Cleanup()
{
    if (m_KitCloth != nullptr)
    {
        PhysicsKit::ClothMesh* mesh = m_KitCloth->getClothMesh();
        m_KitScene->releaseCloth(*m_KitCloth);
        PhysicsKit::GetPhysicsSDK().releaseClothMesh(*mesh);
        m_KitCloth = nullptr;
        m_KitScene = nullptr;
    }
    m_VertexCount = 0;
    m_KitVertexCount = 0;
    m_IndexCount = 0;
    m_KitIndexCount = 0;
    m_RenderArrays.positions.clear();
    m_RenderArrays.normals.clear();
    m_RenderArrays.indices.clear();
}

InteractiveCloth::InteractiveCloth(MemoryLabel label) : Cloth(label) {}

InteractiveCloth::~InteractiveCloth() = default;

void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_TearFactor = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

void InteractiveCloth::AfterLoad(int mode)
{
    if (m_KitCloth != nullptr)
    {
        SetMesh(m_Mesh);
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AfterLoad(mode);
}

void InteractiveCloth::Create()
{
    Cleanup();
    m_CreationMesh = m_Mesh.GetInstanceID();
    const Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return;
    m_Torn = false;
    if (!SetupMeshData(*mesh, true, false, m_TearFactor > 0.0f ? 2 : 1))
        return;
    PhysicsKit::Scene* scene = GetPhysicsScene();
    PhysicsKit::ClothDesc desc;
    SetupClothDesc(desc, true);
    if (desc.clothMesh == nullptr || scene == nullptr)
    {
        if (desc.clothMesh != nullptr)
            PhysicsKit::GetPhysicsSDK().releaseClothMesh(*desc.clothMesh);
        return;
    }
    desc.density = m_Density;
    desc.friction = m_Friction;
    desc.pressure = m_Pressure;
    if (m_TearFactor > 0.0f)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    if (m_Pressure > 0.0f)
        desc.flags |= PhysicsKit::kClothPressure;
    if (m_CollisionResponse > 0.0f)
        desc.flags |= PhysicsKit::kClothCollisionTwoWay;
    if (m_TearFactor > 0.0f)
        desc.flags |= PhysicsKit::kClothTearable;
    m_KitCloth = scene->createCloth(desc);
    if (m_KitCloth == nullptr)
    {
        PhysicsKit::GetPhysicsSDK().releaseClothMesh(*desc.clothMesh);
        return;
    }
    m_KitScene = scene;
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    if (m_KitCloth != nullptr)
        CheckTorn();
}

void InteractiveCloth::CheckTorn()
{
    if (m_KitVertexCount <= m_VertexCount)
        return;
    m_Torn = true;
    SetKitFlag(PhysicsKit::kClothPressure, false);
}

void InteractiveCloth::CompleteRenderArrays()
{
    if (m_KitCloth != nullptr)
        CheckTorn();
    Super::CompleteRenderArrays();
}

void InteractiveCloth::PauseSimulation()
{
    Super::PauseSimulation();
    SetKitFlag(PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision, true);
}

void InteractiveCloth::ResumeSimulation()
{
    Super::ResumeSimulation();
    SetKitFlag(PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision, false);
}

void InteractiveCloth::SetMesh(PPtr<Mesh> mesh)
{
    if (mesh.GetInstanceID() == m_CreationMesh)
        return;
    m_Mesh = mesh;
    Create();
}

void InteractiveCloth::SetFriction(float value)
{
    Store(m_Friction, AtMostOne(AtLeastZero(value, kInteractiveSource), kInteractiveSource));
    if (m_KitCloth != nullptr)
        m_KitCloth->setFriction(m_Friction);
}

void InteractiveCloth::SetDensity(float value)
{
    Store(m_Density, AboveZero(value, kInteractiveSource));
    if (m_KitCloth != nullptr && m_KitCloth->getDensity() != m_Density)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    Store(m_Pressure, AtLeastZero(value, kInteractiveSource));
    if (m_KitCloth == nullptr)
        return;
    const bool on = m_Pressure > 0.0f && !m_Torn;
    if (on)
        m_KitCloth->setPressure(m_Pressure);
    SetKitFlag(PhysicsKit::kClothPressure, on);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    Store(m_CollisionResponse, AtLeastZero(value, kInteractiveSource));
    if (m_KitCloth == nullptr)
        return;
    if (m_CollisionResponse > 0.0f)
        m_KitCloth->setCollisionResponseCoefficient(m_CollisionResponse);
    SetKitFlag(PhysicsKit::kClothCollisionTwoWay, m_CollisionResponse > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    Store(m_TearFactor, AtLeastZero(value, kInteractiveSource));
    if (m_KitCloth == nullptr)
        return;
    const bool tearable = (m_KitCloth->getFlags() & PhysicsKit::kClothTearable) != 0;
    if ((m_TearFactor > 0.0f) != tearable)
        Create();
    else if (m_TearFactor > 0.0f)
        m_KitCloth->setTearFactor(m_TearFactor + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    Store(m_AttachmentTearFactor, AtLeastZero(value, kInteractiveSource));
    if (m_KitCloth != nullptr && m_AttachmentTearFactor > 0.0f)
        m_KitCloth->setAttachmentTearFactor(m_AttachmentTearFactor + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    Store(m_AttachmentResponse, AtMostOne(AtLeastZero(value, kInteractiveSource), kInteractiveSource));
    if (m_KitCloth != nullptr)
        m_KitCloth->setAttachmentResponseCoefficient(m_AttachmentResponse);
}

void InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWayInteraction)
{
    if (collider == nullptr || m_KitCloth == nullptr || collider->GetShape() == nullptr)
        return;
    m_KitCloth->attachToShape(*collider->GetShape(),
                              (twoWayInteraction ? PhysicsKit::kClothAttachmentTwoWay : 0u) |
                                  (tearable ? PhysicsKit::kClothAttachmentTearable : 0u));
    m_Changed = true;
}

void InteractiveCloth::DetachFromCollider(Collider* collider)
{
    if (collider == nullptr || !collider->IsActive() || collider->GetShape() == nullptr || m_KitCloth == nullptr)
        return;
    m_KitCloth->detachFromShape(*collider->GetShape());
    m_Changed = true;
}

void InteractiveCloth::AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode)
{
    if (m_KitCloth == nullptr)
        return;
    if (!m_SleptByUs)
        m_KitCloth->wakeUp(kWakeUpCounter);
    m_KitCloth->addDirectedForceAtPos(ToKit(position), ToKit(force), radius, static_cast<PhysicsKit::ForceMode>(mode));
}
} // namespace Zorvo

namespace Zorvo
{
SkinnedCloth::SkinnedCloth(MemoryLabel label) : Cloth(label) {}

SkinnedCloth::~SkinnedCloth() = default;

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::RegisterWithManager()
{
    GetLateBehaviourManager().AddBehaviour(m_ManagerNode, -1);
}

void SkinnedCloth::UnregisterFromManager()
{
    if (BehaviourManagersExist())
        GetLateBehaviourManager().RemoveBehaviour(m_ManagerNode);
}

ClothSkinningSource* SkinnedCloth::GetRenderer() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? dynamic_cast<ClothSkinningSource*>(
                                       gameObject->FindComponent(ClothSkinningSource::kSkinnedMeshRendererClassID))
                                 : nullptr;
}

// The renderer feeds this cloth from now on; the root bone's movement is measured from here.
void SkinnedCloth::RestartFollowing(ClothSkinningSource& renderer)
{
    renderer.SetSkinnedCloth(this);
    m_LastRootPosition = renderer.GetSkinnedClothRoot().GetPosition();
    m_LastRootVelocity = Vector3f::zero;
}

void SkinnedCloth::Create()
{
    Cleanup();
    ClothSkinningSource* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetSkinnedClothMesh() == nullptr)
        return;
    RestartFollowing(*renderer);
    m_BuiltMesh = renderer->GetSkinnedClothMesh();
    if (!SetupMeshData(*m_BuiltMesh, false, true, 1))
        return;
    PhysicsKit::ClothDesc desc;
    SetupClothDesc(desc, false);
    desc.flags |= PhysicsKit::kClothDisableCollision;
    if (desc.clothMesh != nullptr)
    {
        m_KitScene = &GetClothScene();
        m_KitCloth = m_KitScene->createCloth(desc);
        if (m_KitCloth == nullptr)
        {
            PhysicsKit::GetPhysicsSDK().releaseClothMesh(*desc.clothMesh);
            m_KitScene = nullptr;
        }
    }
    ApplyCoefficients();
    ForgetSkinnedVertices();
}

void SkinnedCloth::Cleanup()
{
    Super::Cleanup();
    if (ClothSkinningSource* renderer = GetRenderer())
        renderer->SetSkinnedCloth(nullptr);
}

void SkinnedCloth::SetEnabled(bool value)
{
    if (value == GetEnabled())
        return;
    Super::SetEnabled(value);
    ClothSkinningSource* renderer = GetRenderer();
    if (!value)
    {
        if (renderer != nullptr)
            renderer->SetSkinnedCloth(nullptr);
        return;
    }
    m_Fade = 0.0f;
    m_FadeTarget = 1.0f;
    m_FadeTime = 0.1f;
    m_PositionsPending = true;
    if (renderer != nullptr)
        RestartFollowing(*renderer);
}

void SkinnedCloth::SetEnabledFading(bool enabled, float interpolationTime)
{
    if (enabled && !GetEnabled())
        SetEnabled(true);
    m_FadeTarget = enabled ? 1.0f : 0.0f;
    m_FadeTime = interpolationTime;
}

void SkinnedCloth::SetCoefficients(const ClothConstrainCoefficients* records)
{
    std::copy(records, records + m_Coefficients.size(), m_Coefficients.begin());
    ApplyCoefficients();
}

// The kit reads the records as they are; only while fading does it get a copy with scaled distances.
void SkinnedCloth::ApplyCoefficients()
{
    m_Coefficients.resize(m_VertexCount);
    if (m_KitCloth == nullptr)
        return;
    static_assert(sizeof(ClothConstrainCoefficients) == sizeof(PhysicsKit::ClothConstrainCoefficients));
    if (m_Fade == 1.0f)
    {
        m_KitCloth->setConstrainCoefficients(m_Coefficients.data(), sizeof(ClothConstrainCoefficients));
        return;
    }
    std::vector<ClothConstrainCoefficients> faded = m_Coefficients;
    for (ClothConstrainCoefficients& record : faded)
        record.maxDistance *= m_Fade;
    m_KitCloth->setConstrainCoefficients(faded.data(), sizeof(ClothConstrainCoefficients));
}

void SkinnedCloth::SetSkinnedVertices(uint8_t* positions, uint8_t* normals, uint8_t* tangents, int stride)
{
    const ClothSkinningSource* renderer = GetRenderer();
    const Mesh* mesh = renderer != nullptr ? renderer->GetSkinnedClothMesh() : nullptr;
    if (mesh != nullptr && (mesh != m_BuiltMesh || static_cast<size_t>(mesh->GetVertexCount()) != m_WeldMap.size()))
        Create();
    for (size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        std::memcpy(&m_Positions[m_WeldMap[i]], positions + i * stride, sizeof(Vector3f));
        if (normals != nullptr)
            std::memcpy(&m_Normals[m_WeldMap[i]], normals + i * stride, sizeof(Vector3f));
    }
    if (m_KitCloth != nullptr)
    {
        if (m_PositionsPending)
        {
            m_PositionsPending = false;
            m_KitCloth->setPositions(m_Positions.data(), sizeof(Vector3f));
        }
        m_KitCloth->setConstrainPositions(m_Positions.data(), sizeof(Vector3f));
        if (normals != nullptr)
            m_KitCloth->setConstrainNormals(m_Normals.data(), sizeof(Vector3f));
    }
    m_OutputPositions = positions;
    m_OutputNormals = normals;
    m_OutputTangents = tangents;
    m_OutputStride = stride;
    m_OutputRenderer = InstanceIDOf(renderer);
}

void SkinnedCloth::ForgetSkinnedVertices()
{
    m_OutputPositions = m_OutputNormals = m_OutputTangents = nullptr;
    m_OutputStride = 0;
    m_OutputRenderer = 0;
}

int SkinnedCloth::InstanceIDOf(const ClothSkinningSource* renderer)
{
    const auto* object = dynamic_cast<const Object*>(renderer);
    return object != nullptr ? object->GetInstanceID() : 0;
}

void SkinnedCloth::CopySimulatedVertices()
{
    const ClothSkinningSource* renderer = GetRenderer();
    if (m_OutputPositions == nullptr || renderer == nullptr || InstanceIDOf(renderer) != m_OutputRenderer)
        return;
    Matrix3x3f rotation;
    QuaternionToMatrix(Conjugate(renderer->GetSkinnedClothRoot().GetRotation()), rotation);
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        m_Positions[i] = rotation.MultiplyVector3(m_Positions[i]);
        m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
    }
    for (size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        std::memcpy(m_OutputPositions + i * m_OutputStride, &m_Positions[m_WeldMap[i]], sizeof(Vector3f));
        if (m_OutputNormals != nullptr)
            std::memcpy(m_OutputNormals + i * m_OutputStride, &m_Normals[m_WeldMap[i]], sizeof(Vector3f));
        if (m_OutputTangents == nullptr)
            continue;
        Vector3f tangent;
        std::memcpy(&tangent, m_OutputTangents + i * m_OutputStride, sizeof(Vector3f));
        tangent = rotation.MultiplyVector3(tangent);
        std::memcpy(m_OutputTangents + i * m_OutputStride, &tangent, sizeof(Vector3f));
    }
}

// The root bone's movement turns into inertia: a drag growing with the square of its
// speed and a push against its change of speed; then the fade moves on.
void SkinnedCloth::LateUpdate()
{
    const ClothSkinningSource* renderer = GetRenderer();
    const TimeManager& time = GetTimeManager();
    if (m_KitCloth != nullptr && renderer != nullptr)
    {
        Vector3f acceleration = GetExternalAcceleration() + RandomPointInsideCube(GetClothRandom(), GetRandomAcceleration());
        const Vector3f root = renderer->GetSkinnedClothRoot().GetPosition();
        const float inverseDelta = time.GetDeltaTime() > 1e-5f ? time.GetInvDeltaTime() : 1.0f;
        const Vector3f velocity = (m_LastRootPosition - root) * inverseDelta;
        acceleration += velocity * Magnitude(velocity) * m_WorldVelocityScale;
        acceleration -= (m_LastRootVelocity - velocity) * inverseDelta * m_WorldAccelerationScale;
        m_LastRootPosition = root;
        m_LastRootVelocity = velocity;
        m_KitCloth->setExternalAcceleration(ToKit(acceleration));
    }
    if (m_Fade == m_FadeTarget)
        return;
    const float step = m_FadeTime > 0.0f ? time.GetDeltaTime() / m_FadeTime : 1.0f;
    m_Fade = m_Fade > m_FadeTarget ? std::max(m_FadeTarget, m_Fade - step) : std::min(m_FadeTarget, m_Fade + step);
    ApplyCoefficients();
    if (m_Fade == 0.0f && m_FadeTarget == 0.0f)
        SetEnabled(false);
}
} // namespace Zorvo
