#pragma once

// Where an encoded sound's bytes come from while it is decoded: memory, a
// file (from an offset, for a given length), or the user's file callbacks.

#include "Platform/AudioKit/AudioKit.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace AudioKit
{
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes: kOk, kErrFileEof after a short read at the end,
    // kErrNotReady when the bytes have not arrived yet (a download in progress).
    virtual Result read(void* buffer, uint32_t size, uint32_t* bytesRead) = 0;
    // Moves to an absolute position; kErrFileCouldNotSeek when the source cannot.
    virtual Result seek(uint32_t position) = 0;
    virtual uint32_t tell() const = 0;
    // The size in bytes, as far as it is known (a download estimates it).
    virtual uint32_t size() const = 0;
    // Whether the last read answered kErrNotReady: the bytes after what it gave are still to come.
    bool starved() const { return starved_; }

protected:
    bool starved_ = false;
};

// A view of bytes the caller keeps; or, when copied, bytes the source owns.
std::unique_ptr<ByteSource> OpenMemoryBytes(const uint8_t* data, size_t size, bool copy);
// A file's bytes from offset on, length of them (0: to the end); null when it cannot be opened.
std::unique_ptr<ByteSource> OpenFileBytes(const char* path, uint32_t offset, uint32_t length, Result* result);
// The user's file callbacks of a create-info; null with the open callback's result when it fails.
std::unique_ptr<ByteSource> OpenUserFileBytes(const char* name, const CreateSoundExInfo& info, Result* result);
} // namespace AudioKit
