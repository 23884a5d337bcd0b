#include "Platform/PhysicsKit/RigidBodyPool.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace PhysicsKit
{
// Bullet's own allocator gives bodies 16-byte alignment.
struct alignas(16) RigidBodyPool::Slot
{
    unsigned char bytes[sizeof(btRigidBody)];
    static_assert(alignof(btRigidBody) <= 16);
};

RigidBodyPool::RigidBodyPool() = default;

RigidBodyPool::~RigidBodyPool() = default;

void* RigidBodyPool::allocate()
{
    if (m_Free.empty())
    {
        m_Blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        Slot* block = m_Blocks.back().get();
        // Taken from the back: the block's first slot goes first, so bodies made in turn lie in turn.
        for (size_t i = kBlockSize; i > 0; --i)
            m_Free.push_back(&block[i - 1]);
    }
    void* room = m_Free.back();
    m_Free.pop_back();
    return room;
}

void RigidBodyPool::Return::operator()(btRigidBody* body) const
{
    body->~btRigidBody();
    pool->m_Free.push_back(body);
}
} // namespace PhysicsKit
