#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Threads/Mutex.h"

// General heap allocator: every block carries an 8-byte header in front of
// the user pointer, and every user pointer is registered so that Contains is
// exact. Header half-words, from user pointer - 8: size bits 0-14 shifted
// left by one with bit 0 = padding present; size bits 15-30; allocator ID;
// 0x0df0 | log2(alignment). A non-zero padding length sits in the two bytes
// before the header. Payloads are limited to 31 bits.
template<class LLAlloc>
class ZorvoDefaultAllocator : public BaseAllocator
{
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kMaxPayloadSize = 0x7FFFFFFF;

    explicit ZorvoDefaultAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) const override;
    void* GetBlockAddress(void* pointer) const override { return pointer; }

private:
    // Places the header for a payload of size bytes in the low-level block
    // and returns the user pointer.
    char* WriteHeader(char* block, size_t size, size_t alignment) const;
    bool RegisterBlock(void* pointer, size_t size, size_t alignment);
    void UnregisterBlock(void* pointer, size_t size, size_t alignment);

    PointerRegistry m_Registry;
    Mutex m_Mutex;
};
