#pragma once

// The physics kit's cloth on Bullet's soft bodies: a triangle mesh cooked into
// a cloth mesh, simulated as mass-spring cloth in a scene, colliding with the
// scene's shapes, attachable to shapes, and writing its simulated vertices
// into buffers the caller owns after every step. Only what the engine calls
// of the kit is here.

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

class btSoftBody;
struct btSoftBodyWorldInfo;
class btRigidBody;
class btVector3;

namespace PhysicsKit
{
enum ClothFlags : uint32_t
{
    kClothPressure = 0x1,
    kClothStatic = 0x2,
    kClothDisableCollision = 0x4,
    kClothSelfCollision = 0x8,
    kClothGravity = 0x20,
    kClothBending = 0x40,
    kClothDamping = 0x100,
    kClothCollisionTwoWay = 0x200,
    kClothTearable = 0x1000
};

enum ClothMeshFlags : uint32_t
{
    kClothMesh16BitIndices = 0x2,
    kClothMeshTearable = 0x100
};

enum ClothAttachmentFlags : uint32_t
{
    kClothAttachmentTwoWay = 1,
    kClothAttachmentTearable = 2
};

// How far a particle may leave its constrain position: within `maxDistance`,
// stretched along the constrain normal by `maxDistanceBias` (−1 to 1), and, when
// `collisionSphereDistance` is above 0, kept out of a sphere of
// `collisionSphereRadius` that far behind the position against the normal.
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};

// The points and triangles of the mesh; no vertex masses or flags.
struct ClothMeshDesc : MeshDesc
{
};

// The cooked mesh a cloth starts from: positions and a 16-bit triangle list.
class ClothMesh
{
public:
    ClothMesh(std::vector<float> points, std::vector<uint16_t> triangles, uint32_t flags);
    int GetVertexCount() const { return static_cast<int>(m_Points.size() / 3); }
    int GetTriangleCount() const { return static_cast<int>(m_Triangles.size() / 3); }
    const std::vector<float>& GetPoints() const { return m_Points; }
    const std::vector<uint16_t>& GetTriangles() const { return m_Triangles; }
    uint32_t GetFlags() const { return m_Flags; }

private:
    std::vector<float> m_Points;
    std::vector<uint16_t> m_Triangles;
    uint32_t m_Flags;
};

// False for no triangles, an index past the vertices, or a point that is not finite or lies
// farther than a million units from the origin along an axis.
bool CookClothMesh(const ClothMeshDesc& desc, MemoryStream& stream);

// Where the kit writes the simulated cloth after every step; the counts are the caller's.
struct ClothMeshData
{
    void* verticesPosBegin = nullptr;
    void* verticesNormalBegin = nullptr;
    uint32_t verticesPosByteStride = 12;
    uint32_t verticesNormalByteStride = 12;
    uint32_t maxVertices = 0;
    uint32_t* numVerticesPtr = nullptr;
    void* indicesBegin = nullptr;
    uint32_t indicesByteStride = 2;
    uint32_t maxIndices = 0;
    uint32_t* numIndicesPtr = nullptr;
    // For every particle, the particle it was torn from (itself when it was never torn).
    void* parentIndicesBegin = nullptr;
    uint32_t parentIndicesByteStride = 2;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndicesPtr = nullptr;
};

struct ClothDesc
{
    ClothMesh* clothMesh = nullptr;
    ClothMeshData meshData;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    int solverIterations = 5;
    float wakeUpCounter = 0.4f;
    uint32_t flags = kClothGravity;
    int collisionGroup = 0;
    void* userData = nullptr;
};

class Cloth
{
public:
    ~Cloth();
    Cloth(const Cloth&) = delete;
    Cloth& operator=(const Cloth&) = delete;

    ClothMesh* getClothMesh() const { return m_Mesh; }
    void* userData() const { return m_UserData; }
    int getNumberOfParticles() const;

    uint32_t getFlags() const { return m_Flags; }
    void setFlags(uint32_t flags);
    float getThickness() const { return m_Thickness; }
    void setThickness(float thickness);
    void setSelfCollisionThickness(float thickness) { m_SelfCollisionThickness = thickness; }
    float getBendingStiffness() const { return m_BendingStiffness; }
    void setBendingStiffness(float stiffness);
    float getStretchingStiffness() const { return m_StretchingStiffness; }
    void setStretchingStiffness(float stiffness);
    float getDampingCoefficient() const { return m_Damping; }
    void setDampingCoefficient(float damping);
    float getFriction() const { return m_Friction; }
    void setFriction(float friction);
    float getPressure() const { return m_Pressure; }
    void setPressure(float pressure);
    float getDensity() const { return m_Density; }
    float getTearFactor() const { return m_TearFactor; }
    void setTearFactor(float factor) { m_TearFactor = factor; }
    float getCollisionResponseCoefficient() const { return m_CollisionResponse; }
    void setCollisionResponseCoefficient(float coefficient) { m_CollisionResponse = coefficient; }
    float getAttachmentResponseCoefficient() const { return m_AttachmentResponse; }
    // Two-way attachments made before take the new coefficient too.
    void setAttachmentResponseCoefficient(float coefficient);
    float getAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void setAttachmentTearFactor(float factor) { m_AttachmentTearFactor = factor; }
    Vec3 getExternalAcceleration() const { return m_ExternalAcceleration; }
    void setExternalAcceleration(const Vec3& acceleration) { m_ExternalAcceleration = acceleration; }

    // The cloth sleeps by itself once all its particles have been slow for the wake-up counter's time.
    bool isSleeping() const { return m_Sleeping; }
    void wakeUp(float wakeCounterValue);
    void putToSleep();

    // Particles inside the shape (within the thickness) follow it. A two-way
    // attachment pulls the shape's body too, by the attachment response
    // coefficient; a tearable one lets go of a particle once a link from it
    // stretches past the attachment tear factor times its rest length.
    void attachToShape(const Shape& shape, uint32_t attachmentFlags);
    void detachFromShape(const Shape& shape);
    // Particles within the radius of the position get the force, less with distance, at the next step.
    void addDirectedForceAtPos(const Vec3& position, const Vec3& force, float radius, ForceMode mode);
    // Moves every particle, without velocity, to these positions (one per particle).
    void setPositions(const void* positions, uint32_t byteStride);
    // Per-particle constraints, checked after every step once positions and coefficients are given.
    void setConstrainPositions(const void* positions, uint32_t byteStride);
    void setConstrainNormals(const void* normals, uint32_t byteStride);
    void setConstrainCoefficients(const void* coefficients, uint32_t byteStride);

    // Whether cloth may collide with an object of these world bounds: not with one
    // wider than the particles' reach, whose distances Bullet cannot measure.
    static bool MayMeet(const btVector3& boundsMin, const btVector3& boundsMax);

private:
    friend class Scene;
    Cloth(Scene& scene, const ClothDesc& desc, std::unique_ptr<btSoftBody> body,
          std::unique_ptr<btSoftBodyWorldInfo> worldInfo);
    void BeforeStep(float dt, const Vec3& gravity);
    void KeepParticlesInReach(float dt);
    void AfterStep(float dt);
    // Cloth pushes the bodies it touches as Bullet solves it; only a two-way
    // cloth does, and by its collision response coefficient.
    void RecordTouchedBodies();
    void ScaleCollisionPushes();
    void ForgetBody(const btRigidBody* body);
    void MovePins(float dt);
    // Tearable attachments let go of particles whose links stretch past the attachment tear factor.
    void TearAttachments();
    // With self-collision, particles are kept the self-collision thickness off
    // the cloth's own triangles, on the side they are on.
    void SelfCollide();
    void WriteMeshData() const;
    void Constrain(float dt);
    std::vector<Vec3> ReadPerParticle(const void* data, uint32_t byteStride) const;
    void ApplyMaterial();
    void ResetRestLengths();
    void Tear();
    bool SplitParticle(int node, int towards);

    struct Pin
    {
        int node;
        const btRigidBody* body;
        Vec3 local;
        bool tearable;
    };
    // A two-way attachment, which is a Bullet anchor, that may tear.
    struct TearableAnchor
    {
        int node;
        const btRigidBody* body;
    };

    Scene& m_Scene;
    std::unique_ptr<btSoftBodyWorldInfo> m_WorldInfo;
    std::unique_ptr<btSoftBody> m_Body;
    ClothMesh* m_Mesh;
    ClothMeshData m_MeshData;
    void* m_UserData;
    uint32_t m_Flags;
    float m_Thickness;
    float m_SelfCollisionThickness;
    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_Damping;
    float m_Friction;
    float m_Pressure;
    float m_Density;
    float m_TearFactor;
    float m_CollisionResponse;
    float m_AttachmentResponse;
    float m_AttachmentTearFactor;
    Vec3 m_ExternalAcceleration;
    // The first links are the mesh's edges; the bending links follow.
    int m_EdgeLinkCount = 0;
    bool m_Closed = false;
    // Where each particle lies in the cooked mesh; torn particles share their parent's.
    std::vector<Vec3> m_RestPoints;
    std::vector<uint16_t> m_Parents;
    std::vector<Pin> m_Pins;
    std::vector<TearableAnchor> m_TearableAnchors;
    struct TouchedBody
    {
        btRigidBody* body;
        Vec3 linear;
        Vec3 angular;
    };
    std::vector<TouchedBody> m_TouchedBodies;
    std::vector<Vec3> m_ConstrainPositions;
    std::vector<Vec3> m_ConstrainNormals;
    std::vector<ClothConstrainCoefficients> m_ConstrainCoefficients;
    bool m_Sleeping = false;
    float m_WakeCounter;
    float m_SlowTime = 0.0f;
};
} // namespace PhysicsKit
