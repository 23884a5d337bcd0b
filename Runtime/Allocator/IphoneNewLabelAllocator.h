#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Threads/Mutex.h"

// Thin platform-malloc allocator behind the global new and delete. Its
// blocks are registered so that Contains is exact: asking the platform for
// the size of a foreign pointer is undefined. Its statistics stay 0.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    IphoneNewLabelAllocator();

    // Alignments up to the platform's own (16) take plain malloc; larger
    // ones an aligned platform block.
    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) const override;

private:
    PointerRegistry m_Registry;
    Mutex m_Mutex;
};
