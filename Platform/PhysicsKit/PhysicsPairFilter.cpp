#include <algorithm>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
namespace
{
// Whether visit holds for every shape a collision object collides with: a trigger's own, or the
// solid shapes of a body. Bullet asks it of every new pair, so it walks the shapes in place.
template <typename Visit>
bool EveryCollidingShape(const btCollisionObject* object, Visit visit)
{
    if (object->getUserIndex() == kTriggerObject)
        return visit(static_cast<const Shape*>(object->getUserPointer()));
    const Actor& actor = *ActorOf(object);
    for (int i = 0; i < actor.getNbShapes(); ++i)
        if (!actor.getShape(i)->isTrigger() && !visit(actor.getShape(i)))
            return false;
    return true;
}
} // namespace

bool Scene::IgnoresShapes(const Shape* shape1, const Shape* shape2) const
{
    return std::any_of(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), [=](const ShapePair& pair) {
        return (pair.first == shape1 && pair.second == shape2) || (pair.first == shape2 && pair.second == shape1);
    });
}

bool Scene::IgnoresPair(const btCollisionObject* object1, const btCollisionObject* object2) const
{
    if (m_IgnoredPairs.empty())
        return false;
    bool firstCollides = false, secondCollides = false;
    const bool allIgnored = EveryCollidingShape(object1, [&](const Shape* shape1) {
        firstCollides = true;
        return EveryCollidingShape(object2, [&](const Shape* shape2) {
            secondCollides = true;
            return IgnoresShapes(shape1, shape2);
        });
    });
    return allIgnored && firstCollides && secondCollides;
}

// A part of the kit's own stands for its shape in its user pointer; anything else (a cloth) collides.
bool Scene::PartsMayCollide(const btCollisionShape* part1, const btCollisionShape* part2)
{
    const auto* shape1 = static_cast<const Shape*>(part1->getUserPointer());
    const auto* shape2 = static_cast<const Shape*>(part2->getUserPointer());
    return shape1 == nullptr || shape2 == nullptr || !shape1->getActor().m_Scene.IgnoresShapes(shape1, shape2);
}

// A pair already touching is dropped at once, so the next step does not resolve it; when other
// shapes of the two still collide, only its contacts go, to be found again without the ignored pair.
void Scene::setShapePairIgnored(Shape& shape1, Shape& shape2, bool ignore)
{
    const ShapePair pair(&shape1, &shape2), swapped(&shape2, &shape1);
    std::erase(m_IgnoredPairs, pair);
    std::erase(m_IgnoredPairs, swapped);
    if (!ignore)
        return;
    m_IgnoredPairs.push_back(pair);
    const auto objectOf = [](Shape& shape) -> btCollisionObject* {
        return shape.m_TriggerObject ? shape.m_TriggerObject.get() : shape.getActor().m_Body.get();
    };
    btCollisionObject* first = objectOf(shape1);
    btCollisionObject* second = objectOf(shape2);
    btBroadphaseProxy* firstProxy = first->getBroadphaseHandle();
    btBroadphaseProxy* secondProxy = second->getBroadphaseHandle();
    if (firstProxy == nullptr || secondProxy == nullptr)
        return;
    btOverlappingPairCache& cache = *m_World->getPairCache();
    if (IgnoresPair(first, second))
        cache.removeOverlappingPair(firstProxy, secondProxy, m_Dispatcher.get());
    else if (btBroadphasePair* touching = cache.findPair(firstProxy, secondProxy))
        cache.cleanOverlappingPair(*touching, m_Dispatcher.get());
}
} // namespace PhysicsKit
