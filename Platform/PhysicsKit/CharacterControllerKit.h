#pragma once

// The physics kit's capsule character controller, our own over Bullet's
// sweeps: a kinematic capsule standing along Y that a move carries as far as
// the scene lets it, sliding along what it meets, climbing steps up to its
// step offset and walkable slopes up to its slope limit, keeping its skin
// width from every surface, and reporting where it touched and every shape it
// hit. Other bodies collide with its capsule while collisions are on.

#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"

class btVector3;

namespace PhysicsKit
{
enum ControllerFlags : uint32_t
{
    kControllerSides = 1,
    kControllerUp = 2,
    kControllerDown = 4
};

struct ControllerDesc
{
    // The capsule's centre.
    Vec3 position;
    float radius = 0.5f;
    // Of the cylinder between the caps.
    float height = 1.0f;
    // The cosine of the steepest walkable slope.
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    // The capsule's collision group (layer), 0..31.
    int group = 0;
    void* userData = nullptr;
};

struct ControllerHit
{
    Shape* shape = nullptr;
    Vec3 worldPos;
    Vec3 worldNormal;
    // The direction and length of the part of the move that met the shape.
    Vec3 dir;
    float length = 0.0f;
};

class Controller
{
public:
    // Null when the descriptor's capsule is not valid.
    static Controller* create(Scene& scene, const ControllerDesc& desc);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Carries the capsule by displacement against the shapes of the groups
    // in activeGroups (a bit per group); moves shorter than minDistance are
    // not carried out. The hits are appended; the result is ControllerFlags.
    uint32_t move(const Vec3& displacement, uint32_t activeGroups, float minDistance, std::vector<ControllerHit>& hits);

    Vec3 getPosition() const { return m_Position; }
    // Where the last Scene::updateControllers found the capsule; until the
    // first, where it was made.
    Vec3 getFilteredPosition() const { return m_FilteredPosition; }
    void setPosition(const Vec3& position);
    void setRadius(float radius);
    void setHeight(float height);
    void setStepOffset(float offset) { m_Desc.stepOffset = offset; }
    // Off: other bodies pass through the capsule.
    void setCollision(bool collide);
    Actor* getActor() const { return m_Actor; }
    void* userData() const { return m_Desc.userData; }

private:
    friend class Scene;
    Controller(Scene& scene, const ControllerDesc& desc);
    struct Sweep;
    // The capsule swept by motion: how far it gets and what stopped it.
    Sweep Cast(const Vec3& from, const Vec3& motion, uint32_t activeGroups) const;
    uint32_t Carry(const Vec3& displacement, uint32_t activeGroups, float stepOffset, std::vector<ControllerHit>& hits);
    bool WalkableBelow(const btVector3& centre, uint32_t activeGroups) const;
    void RebuildShape();

    Scene& m_Scene;
    ControllerDesc m_Desc;
    Vec3 m_Position;
    Vec3 m_FilteredPosition;
    bool m_Collide = true;
    Actor* m_Actor = nullptr;
};
} // namespace PhysicsKit
