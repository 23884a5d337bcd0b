#pragma once
// A KitStream over memory: either a KitChunkedBuffer of its own (empty
// constructor) or an existing KitMemoryStream. It holds one reference on the
// memory. Its name is "Memory Mapped File" with kind 1.

#include "ZEDI/Base/KitStream.h"

#include <cstdint>

class KitChunkedBuffer;
class KitMemoryStream;

class KitMemoryMappedStream : public KitStream {
public:
    KitMemoryMappedStream();
    explicit KitMemoryMappedStream(KitMemoryStream* memory);
    ~KitMemoryMappedStream() override;

    // Always 1: there is nothing to release.
    int Close() override;
    uint32_t GetSize() override;
    // Chunked: positions below the size; memory block: up to the length.
    int Seek(uint32_t position) override;
    uint32_t Tell() override;
    // Chunked: what is there; memory block: the whole request or nothing.
    uint32_t Read(void* buffer, uint32_t length) override;
    void GetName(KitNamedValue& out) override;
    int IsAtEnd() override;

    // The chunked buffer being filled; null over a memory block.
    KitChunkedBuffer* Buffer() { return chunks_; }

private:
    KitChunkedBuffer* chunks_ = nullptr;
    KitMemoryStream* memory_ = nullptr;
    uint32_t position_ = 0;
};
