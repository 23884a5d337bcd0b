#include "ZEDI/Markers/MemoryManager.h"

#include <cstdlib>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MemoryManager, BaseType)

void* MemoryManager::AllocateBuffer(size_t size)
{
    return std::malloc(size);
}

bool MemoryManager::FreeBuffer(void* buffer)
{
    std::free(buffer);
    return true;
}

}  // namespace ZEDI::Kit
