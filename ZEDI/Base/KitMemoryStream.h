#pragma once
// Reference-counted memory the library parses with its stream readers: a
// single aligned block (KitMemoryStream) or a growing chain of fixed blocks
// (KitChunkedBuffer). Both start with count 0; the creator takes the first
// reference.

#include "ZEDI/Base/KitRefCounted.h"

#include <cstdint>

class KitMemoryStream : public KitRefCounted {
public:
    // A block of exactly length bytes (0 is valid) from KitBufferAlloc.
    static KitMemoryStream* Create(uint32_t length, uint32_t alignment);
    ~KitMemoryStream() override;

    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    uint32_t Length() const { return length_; }

private:
    KitMemoryStream(uint8_t* data, uint32_t length);

    uint8_t* data_;
    uint32_t length_;
};

class KitChunkedBuffer : public KitRefCounted {
public:
    static constexpr uint32_t kBlockData = 4092;

    KitChunkedBuffer() = default;
    ~KitChunkedBuffer() override;

    // Appends at the tail, adding blocks as needed; answers the bytes taken
    // (fewer only when a block cannot be allocated).
    uint32_t Write(const void* bytes, uint32_t count);
    uint32_t Size() const { return size_; }

    // Read position: only positions below Size() are accepted.
    bool Seek(uint32_t position);
    uint32_t Tell() const { return position_; }
    // Copies what is there from the read position, across blocks.
    uint32_t Read(void* buffer, uint32_t count);

private:
    struct Block {
        Block* next;
        uint8_t data[kBlockData];
    };

    Block* head_ = nullptr;
    Block* tail_ = nullptr;
    uint32_t tailFill_ = 0;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
    Block* readBlock_ = nullptr;
    uint32_t readOffset_ = 0;
};
