#pragma once

// Cloth: the settings every simulated cloth shares, the kit cloth made from a
// mesh (welded by position, 16-bit triangles), the receive buffers the kit
// writes after every step, and the world-space render arrays the cloth
// renderer draws. InteractiveCloth is the free cloth of the main scene that
// collides, tears, is attached to colliders and is pushed by scripts;
// SkinnedCloth keeps the vertices of a skinned mesh near their skinned places.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class Collider;
class Mesh;
class Transform;
namespace PhysicsKit
{
class Cloth;
class ClothMesh;
struct ClothDesc;
class Scene;
} // namespace PhysicsKit

namespace Zorvo
{
class Cloth : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183, true)
    ZORVO_DECLARE_SERIALIZE(Cloth)
public:
    explicit Cloth(MemoryLabel label);
    ~Cloth() override;

    // The arrays the renderer draws, in world space; one entry per vertex
    // each, except where the mesh has no such channel.
    struct RenderArrays
    {
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<ColorRGBA32> colors;
        std::vector<Vector2f> uv0;
        std::vector<Vector2f> uv1;
        std::vector<Vector4f> tangents;
        std::vector<uint16_t> indices;
    };

    void Reset() override;
    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool value) override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    RenderArrays& GetRenderArrays() { return m_RenderArrays; }
    int GetVertexCount() const { return static_cast<int>(m_RenderArrays.positions.size()); }
    int GetIndexCount() const { return static_cast<int>(m_RenderArrays.indices.size()); }
    // Non-zero while a step has produced vertices not yet taken by the renderer.
    uint32_t GetNewMeshDataReport() const { return m_KitVertexCount; }
    void ClearNewMeshData() { m_KitVertexCount = 0; }
    // Brings the render arrays up to date with the last step.
    virtual void CompleteRenderArrays();

    // Counts requests: the kit cloth sleeps while the count is not 0.
    void SetSuspended(bool suspended);
    int GetSuspendCount() const { return m_SuspendCount; }
    bool IsSuspended() const { return m_SuspendCount > 0; }

    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value);
    float GetDamping() const { return m_Damping; }
    void SetDamping(float value);
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetSelfCollision(bool value);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& value);
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& value);

    // The simulation's own arrays: positions at their full capacity, normals per simulated vertex.
    const std::vector<Vector3f>& GetSimulationPositions() const { return m_Positions; }
    const std::vector<Vector3f>& GetSimulationNormals() const { return m_Normals; }
    PhysicsKit::Cloth* GetKitCloth() const { return m_KitCloth; }
    bool HasChanged() const { return m_Changed; }
    // The weld map: empty when the welded mesh is drawn as it is.
    const std::vector<uint16_t>& GetWeldMap() const { return m_WeldMap; }
    // For each vertex the kit tore off, the vertex it came from.
    const std::vector<uint16_t>& GetParentIndices() const { return m_Parents; }

    // The generator every cloth draws its random acceleration from.
    static Rand& GetClothRandom();
    // Releases the kit cloth; the settings and arrays stay.
    virtual void Cleanup();

protected:
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    // Builds the simulation mesh and the kit cloth.
    virtual void Create() = 0;

    bool SetupMeshData(const Mesh& mesh, bool toWorld, bool externalOutput, int capacityFactor);
    void SetupClothDesc(PhysicsKit::ClothDesc& desc, bool tearable);
    void SetKitFlag(uint32_t flag, bool on);
    // Stores the value; the changed flag only when it differs.
    template<class T>
    void Store(T& field, const T& value)
    {
        if (!(field == value))
            m_Changed = true;
        field = value;
    }

    RenderArrays m_RenderArrays;
    PhysicsKit::Cloth* m_KitCloth = nullptr;
    PhysicsKit::Scene* m_KitScene = nullptr;
    bool m_SleptByUs = false;
    bool m_Changed = false;
    uint32_t m_VertexCount = 0;
    uint32_t m_KitVertexCount = 0;
    uint32_t m_IndexCount = 0;
    uint32_t m_KitIndexCount = 0;
    uint32_t m_KitParentCount = 0;
    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_Normals;
    std::vector<uint16_t> m_WeldMap;
    BehaviourListNode m_ManagerNode;

private:
    PhysicsKit::ClothMesh* CookClothMesh(bool tearable);
    void AdoptTornVertices();

    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration = Vector3f::zero;
    Vector3f m_RandomAcceleration = Vector3f::zero;
    int m_SuspendCount = 0;
    std::vector<uint16_t> m_Indices;
    // Empty for a cloth that cannot tear.
    std::vector<uint16_t> m_Parents;
    // Simulation vertices and weld-map entries before any tearing: torn vertices are drawn after them.
    uint32_t m_UntornVertexCount = 0;
    uint32_t m_UntornWeldCount = 0;
};

struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class InteractiveCloth : public Cloth
{
    ZORVO_DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth, 160, false)
    ZORVO_DECLARE_SERIALIZE(InteractiveCloth)
public:
    explicit InteractiveCloth(MemoryLabel label);
    ~InteractiveCloth() override;

    void Reset() override;
    void AfterLoad(int mode) override;
    void FixedUpdate() override;
    void CompleteRenderArrays() override;

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh);
    float GetFriction() const { return m_Friction; }
    void SetFriction(float value);
    float GetDensity() const { return m_Density; }
    void SetDensity(float value);
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetCollisionResponse(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetAttachmentResponse(float value);
    bool GetIsTeared() const { return m_Torn; }
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

    void AttachToCollider(Collider* collider, bool tearable, bool twoWayInteraction);
    void DetachFromCollider(Collider* collider);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode);

protected:
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void Create() override;

private:
    void CheckTorn();

    PPtr<Mesh> m_Mesh;
    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_TearFactor = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    int m_CreationMesh = 0;
};

// How far a skinned cloth vertex may leave its skinned position; the kit takes the four floats as they are.
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class SkinnedCloth;

// What a skinned cloth needs of the renderer that skins its mesh for it: the skinned mesh renderer.
class ClothSkinningSource
{
public:
    static constexpr int kSkinnedMeshRendererClassID = 137;
    virtual Mesh* GetSkinnedClothMesh() const = 0;
    virtual Transform& GetSkinnedClothRoot() const = 0;
    // While set, the renderer hands the cloth its skinned vertices every frame.
    virtual void SetSkinnedCloth(SkinnedCloth* cloth) = 0;

protected:
    ~ClothSkinningSource() = default;
};

// Cloth made from the skinned vertices of the skinned mesh renderer on the
// same object: each frame they become the vertices' constraints, and the
// simulated vertices are written back into the renderer's buffer.
class SkinnedCloth : public Cloth
{
    ZORVO_DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth, 163, false)
    ZORVO_DECLARE_SERIALIZE(SkinnedCloth)
public:
    explicit SkinnedCloth(MemoryLabel label);
    ~SkinnedCloth() override;

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool value) override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;
    void Cleanup() override;

    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    const std::vector<ClothConstrainCoefficients>& GetCoefficients() const { return m_Coefficients; }
    // Records for every vertex; the count must already match.
    void SetCoefficients(const ClothConstrainCoefficients* records);
    void SetEnabledFading(bool enabled, float interpolationTime);
    float GetFade() const { return m_Fade; }

    // The renderer's skinned vertices, in its interleaved buffer: one entry per mesh vertex.
    void SetSkinnedVertices(uint8_t* positions, uint8_t* normals, uint8_t* tangents, int stride);
    // After the cloth's scene stepped: the simulated vertices go back into the
    // buffer of the renderer that gave them, while it is still the renderer.
    void CopySimulatedVertices();

protected:
    void Create() override;

private:
    ClothSkinningSource* GetRenderer() const;
    static int InstanceIDOf(const ClothSkinningSource* renderer);
    void ForgetSkinnedVertices();
    void ApplyCoefficients();
    void RestartFollowing(ClothSkinningSource& renderer);

    float m_Fade = 0.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_PositionsPending = true;
    uint8_t* m_OutputPositions = nullptr;
    uint8_t* m_OutputNormals = nullptr;
    uint8_t* m_OutputTangents = nullptr;
    int m_OutputStride = 0;
    // The renderer whose buffer the output pointers address: a renderer put in its place has its own.
    int m_OutputRenderer = 0;
    Vector3f m_LastRootPosition = Vector3f::zero;
    Vector3f m_LastRootVelocity = Vector3f::zero;
    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    const Mesh* m_BuiltMesh = nullptr;
};

ZORVO_DECLARE_CLASS_REGISTRATION(Cloth);
ZORVO_DECLARE_CLASS_REGISTRATION(InteractiveCloth);
ZORVO_DECLARE_CLASS_REGISTRATION(SkinnedCloth);
} // namespace Zorvo

template<class TransferFunction>
void Zorvo::Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

template<class TransferFunction>
void Zorvo::ClothAttachment::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Collider, "m_Collider");
    transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
    transfer.Transfer(m_Tearable, "m_Tearable");
}

template<class TransferFunction>
void Zorvo::InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

template<class TransferFunction>
void Zorvo::ClothConstrainCoefficients::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxDistance, "maxDistance");
    transfer.Transfer(maxDistanceBias, "maxDistanceBias");
    transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
    transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
}

template<class TransferFunction>
void Zorvo::SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", 1);
}
