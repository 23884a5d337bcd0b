#pragma once

// Room for many objects of one size, side by side in blocks. A scene keeps
// its actors and their Bullet bodies in such pools: Bullet visits every body
// several times a step (gravity, damping, bounds, integration, sleeping) and
// the kit visits the actors it moved; objects allocated one by one among the
// engine's game objects, components and shapes lie kilobytes apart and miss
// the caches on each visit.

#include <cstddef>
#include <memory>
#include <vector>

namespace PhysicsKit
{
class BlockPool
{
public:
    // Each room is the size rounded up to 16 bytes and aligned to 16, as Bullet's own allocator aligns.
    explicit BlockPool(size_t objectSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Room for one object, to construct it in with placement new.
    void* allocate();
    // The room of an object already destroyed.
    void release(void* room);

private:
    // About 100 KB a block of bodies: small scenes pay little, large ones allocate seldom.
    static constexpr size_t kBlockSize = 128;

    size_t m_RoomSize;
    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
    // The room freed last is taken first, so a scene that makes and releases objects keeps them packed.
    std::vector<void*> m_Free;
};

// Destroys an object made in a pool's room and gives the room back.
template <class T>
struct PoolReturn
{
    BlockPool* pool = nullptr;
    void operator()(T* object) const
    {
        object->~T();
        pool->release(object);
    }
};

template <class T>
using Pooled = std::unique_ptr<T, PoolReturn<T>>;
} // namespace PhysicsKit
