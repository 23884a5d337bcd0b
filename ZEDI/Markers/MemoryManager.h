#pragma once
// The allocator object the pipeline hands to its stages.

#include "ZEDI/Base/KitTypeRegistry.h"

#include <cstddef>

namespace ZEDI::Kit {

class MemoryManager : public BaseType {
    KIT_DECLARE_TYPE();

public:
    // Null when the system allocator fails.
    virtual void* AllocateBuffer(size_t size);
    virtual bool FreeBuffer(void* buffer);
};

}  // namespace ZEDI::Kit
