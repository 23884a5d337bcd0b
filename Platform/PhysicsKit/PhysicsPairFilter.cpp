#include <algorithm>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
bool Scene::IgnoresPair(const Actor* actor1, const Actor* actor2) const
{
    return std::any_of(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), [=](const ShapePair& pair) {
        const Actor* first = &pair.first->getActor();
        const Actor* second = &pair.second->getActor();
        return (first == actor1 && second == actor2) || (first == actor2 && second == actor1);
    });
}

// A pair already touching is dropped at once, so the next step does not resolve it.
void Scene::setShapePairIgnored(Shape& shape1, Shape& shape2, bool ignore)
{
    const ShapePair pair(&shape1, &shape2), swapped(&shape2, &shape1);
    std::erase(m_IgnoredPairs, pair);
    std::erase(m_IgnoredPairs, swapped);
    if (!ignore)
        return;
    m_IgnoredPairs.push_back(pair);
    btRigidBody* first = shape1.getActor().m_Body.get();
    btRigidBody* second = shape2.getActor().m_Body.get();
    if (first->getBroadphaseHandle() != nullptr && second->getBroadphaseHandle() != nullptr)
        m_World->getPairCache()->removeOverlappingPair(first->getBroadphaseHandle(), second->getBroadphaseHandle(),
                                                       m_Dispatcher.get());
}
} // namespace PhysicsKit
