#pragma once
// A read-only, seekable byte stream: one interface for files, archive
// entries and memory. Streams are used by one thread at a time and deleted
// with KitRelease.

#include <cstdint>

class KitNamedValue;

class KitStream {
public:
    KitStream() = default;
    KitStream(const KitStream&) = delete;
    KitStream& operator=(const KitStream&) = delete;
    virtual ~KitStream() = default;

    // 1 when the stream was open, 0 when it was already closed.
    virtual int Close() = 0;
    virtual uint32_t GetSize() = 0;
    // The whole length, also of a file past the 4 GiB the positions reach
    // (GetSize then gives 4 GiB - 1).
    virtual uint64_t GetFullSize() { return GetSize(); }
    // 1 on success, 0 on failure; the accepted positions differ per class.
    virtual int Seek(uint32_t position) = 0;
    virtual uint32_t Tell() = 0;
    // Copies up to length bytes from the current position and advances it.
    virtual uint32_t Read(void* buffer, uint32_t length) = 0;
    virtual void GetName(KitNamedValue& out) = 0;
    virtual int IsAtEnd() = 0;
};

// Deletes a stream; null is accepted.
void KitRelease(KitStream* stream);
