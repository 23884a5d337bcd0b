#include <algorithm>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
namespace
{
bool IsKitObject(const btCollisionObject* object)
{
    return object->getUserIndex() == kActorObject || object->getUserIndex() == kTriggerObject;
}

// The kit keeps a body's two combine modes in its third user index, with a
// mark for a static friction unlike its dynamic one.
constexpr int kOwnStaticFriction = 0x100;

int FrictionMode(const btCollisionObject* object)
{
    return object->getUserIndex3() & 0xF;
}

int RestitutionMode(const btCollisionObject* object)
{
    return object->getUserIndex3() >> 4 & 0xF;
}

btScalar Combine(btScalar a, btScalar b, int mode)
{
    switch (mode)
    {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

// Below this relative speed a pair is at rest and holds by its static friction.
constexpr btScalar kRestingSpeed = 0.02f;

btVector3 Velocity(const btCollisionObject* object)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

// Bullet asks again for every point its narrow phase finds, each step, so a
// pair at rest gets its static friction and a sliding one its dynamic friction.
// When both surfaces hold as they slide, which most do, the answer needs
// neither the speeds nor the actors, which would be looked up for every point.
// Objects that are not the kit's keep Bullet's own rule, the product.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!IsKitObject(a) || !IsKitObject(b))
        return std::clamp<btScalar>(a->getFriction() * b->getFriction(), -10, 10);
    const int mode = std::max(FrictionMode(a), FrictionMode(b));
    if (((a->getUserIndex3() | b->getUserIndex3()) & kOwnStaticFriction) != 0 &&
        (Velocity(a) - Velocity(b)).length2() < kRestingSpeed * kRestingSpeed)
        return Combine(ActorOf(a)->getStaticFriction(), ActorOf(b)->getStaticFriction(), mode);
    return Combine(a->getFriction(), b->getFriction(), mode);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!IsKitObject(a) || !IsKitObject(b))
        return a->getRestitution() * b->getRestitution();
    return Combine(a->getRestitution(), b->getRestitution(), std::max(RestitutionMode(a), RestitutionMode(b)));
}
} // namespace

void InstallMaterialCombiners()
{
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

int Scene::createMaterial(const MaterialDesc& desc)
{
    auto free = std::find_if(m_Materials.begin() + 1, m_Materials.end(),
                             [](const std::optional<MaterialDesc>& slot) { return !slot.has_value(); });
    if (free != m_Materials.end())
    {
        *free = desc;
        return static_cast<int>(free - m_Materials.begin());
    }
    m_Materials.push_back(desc);
    return static_cast<int>(m_Materials.size() - 1);
}

void Scene::setMaterial(int index, const MaterialDesc& desc)
{
    if (index < 0 || index >= static_cast<int>(m_Materials.size()) || !m_Materials[index].has_value())
        return;
    m_Materials[index] = desc;
    for (Actor* actor : m_Actors)
        actor->ApplyMaterial();
}

MaterialDesc Scene::getMaterial(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Materials.size()) || !m_Materials[index].has_value())
        return *m_Materials.front();
    return *m_Materials[index];
}

// Material 0 stays; shapes that still name a released one read material 0.
void Scene::releaseMaterial(int index)
{
    if (index > 0 && index < static_cast<int>(m_Materials.size()))
        m_Materials[index].reset();
}

void Shape::setMaterial(int index)
{
    m_Desc.materialIndex = index;
    m_Actor.ApplyMaterial();
}

// Bullet scales a body's friction along the axes of its own frame, which sits
// at the centre of mass: the direction goes there from the shape's frame, and
// each axis takes its share of the V friction's ratio to the plain one.
void Actor::ApplyAnisotropy(const MaterialDesc& material, const Shape* shape)
{
    if ((material.flags & kMaterialAnisotropic) == 0 || shape == nullptr || !(material.dynamicFriction > 0.0f))
    {
        m_Body->setAnisotropicFriction(btVector3(1, 1, 1), btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED);
        return;
    }
    const btVector3 direction = (quatRotate(ToBullet(m_MassRotation).inverse() * ToBullet(shape->getDesc().localRotation),
                                            ToBullet(material.dirOfAnisotropy)))
                                    .normalized();
    const btScalar ratio = material.dynamicFrictionV / material.dynamicFriction;
    const btVector3 share(direction.x() * direction.x(), direction.y() * direction.y(), direction.z() * direction.z());
    m_Body->setAnisotropicFriction(btVector3(1, 1, 1) + share * (ratio - 1.0f),
                                   btCollisionObject::CF_ANISOTROPIC_FRICTION);
}

void Actor::ApplyMaterial()
{
    auto solid = std::find_if(m_Shapes.begin(), m_Shapes.end(), [](const Shape* shape) { return !shape->isTrigger(); });
    const MaterialDesc material = m_Scene.getMaterial(solid != m_Shapes.end() ? (*solid)->getMaterial() : 0);
    ApplyAnisotropy(material, solid != m_Shapes.end() ? *solid : nullptr);
    m_Body->setFriction(material.dynamicFriction);
    m_StaticFriction = material.staticFriction;
    m_Body->setRestitution(material.restitution);
    m_Body->setUserIndex3(std::clamp(material.frictionCombine, 0, 3) | std::clamp(material.restitutionCombine, 0, 3) << 4 |
                          (material.staticFriction != material.dynamicFriction ? kOwnStaticFriction : 0));
}
} // namespace PhysicsKit
