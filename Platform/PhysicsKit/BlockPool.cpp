#include "Platform/PhysicsKit/BlockPool.h"

namespace PhysicsKit
{
namespace
{
constexpr size_t kAlignment = 16;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kAlignment, "blocks from new[] must be aligned for the rooms");
} // namespace

BlockPool::BlockPool(size_t objectSize) : m_RoomSize((objectSize + kAlignment - 1) / kAlignment * kAlignment) {}

void* BlockPool::allocate()
{
    if (m_Free.empty())
    {
        m_Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize * m_RoomSize));
        std::byte* block = m_Blocks.back().get();
        // Taken from the back: the block's first room goes first, so objects made in turn lie in turn.
        for (size_t i = kBlockSize; i > 0; --i)
            m_Free.push_back(block + (i - 1) * m_RoomSize);
    }
    void* room = m_Free.back();
    m_Free.pop_back();
    return room;
}

void BlockPool::release(void* room)
{
    m_Free.push_back(room);
}
} // namespace PhysicsKit
