#pragma once

// Storage for a scene's Bullet bodies, side by side in blocks. Bullet visits
// every body several times a step (gravity, damping, bounds, integration,
// sleeping); bodies allocated one by one among the engine's game objects,
// components and shapes lie kilobytes apart and miss the caches on each visit.

#include <cstddef>
#include <memory>
#include <vector>

class btRigidBody;

namespace PhysicsKit
{
class RigidBodyPool
{
public:
    RigidBodyPool();
    ~RigidBodyPool();
    RigidBodyPool(const RigidBodyPool&) = delete;
    RigidBodyPool& operator=(const RigidBodyPool&) = delete;

    // Destroys the body and gives its room back to the pool.
    struct Return
    {
        RigidBodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Body = std::unique_ptr<btRigidBody, Return>;

    // Room for one body, to construct it in with placement new and hand to adopt.
    void* allocate();
    Body adopt(btRigidBody* body) { return Body(body, Return{this}); }

private:
    // About 95 KB a block: small scenes pay little, large ones allocate seldom.
    static constexpr size_t kBlockSize = 128;
    struct Slot;

    std::vector<std::unique_ptr<Slot[]>> m_Blocks;
    // The room freed last is taken first, so a scene that makes and releases bodies keeps them packed.
    std::vector<void*> m_Free;
};
} // namespace PhysicsKit
