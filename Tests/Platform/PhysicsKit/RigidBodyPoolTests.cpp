#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/RigidBodyPool.h"

using namespace PhysicsKit;

namespace
{
std::ptrdiff_t Distance(const btRigidBody* from, const btRigidBody* to)
{
    return reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from);
}
} // namespace

// Bodies made in turn lie in turn, a body apart and aligned as Bullet aligns
// them, across more than one block; the room of a released body is the next taken.
TEST(RigidBodyPoolTest, BodiesLieSideBySideAndReleasedRoomIsTakenFirst)
{
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box);
    RigidBodyPool pool;
    std::vector<RigidBodyPool::Body> bodies;
    for (int i = 0; i < 300; ++i)
        bodies.push_back(pool.adopt(new (pool.allocate()) btRigidBody(info)));
    int sideBySide = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bodies[i].get()) % 16, 0u) << i;
        EXPECT_EQ(bodies[i]->getInvMass(), 1.0f);
        if (i > 0)
        {
            const std::ptrdiff_t step = Distance(bodies[i - 1].get(), bodies[i].get());
            if (step >= static_cast<std::ptrdiff_t>(sizeof(btRigidBody)) && step < static_cast<std::ptrdiff_t>(sizeof(btRigidBody) + 16))
                ++sideBySide;
        }
    }
    // Only the first body of each new block may lie elsewhere.
    EXPECT_GE(sideBySide, 296);

    btRigidBody* released = bodies[150].get();
    bodies[150].reset();
    btRigidBody* next = new (pool.allocate()) btRigidBody(info);
    EXPECT_EQ(next, released);
    bodies[150] = pool.adopt(next);
}
