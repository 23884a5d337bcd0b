#pragma once

// The audio kit's four file callbacks over a web download: a downloaded clip's
// sound reads the bytes that have arrived, and waits ("not ready") for more.

#include "Platform/AudioKit/AudioKit.h"

namespace WebStreamFile
{
// The name the kit hands the open callback is the download itself.
AudioKit::Result Open(const char* name, uint32_t* fileSize, void** handle, void** userData);
AudioKit::Result Close(void* handle, void* userData);
AudioKit::Result Read(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead, void* userData);
AudioKit::Result Seek(void* handle, uint32_t position, void* userData);
} // namespace WebStreamFile
