#pragma once

#include <cstddef>

#include "Runtime/Allocator/MemoryLabels.h"

// Labelled allocation for the whole engine. file and line name the caller
// (a source path without extension, as "Runtime/Utilities/dynamic_array").
// A failure is reported with a memory overview and yields null.
//
// The global operators new and delete (every form: plain, array, sized,
// aligned, nothrow) are replaced too and go through the memory manager with
// label NewDelete and at least 16-byte alignment; a request of 0 bytes takes
// 4. The throwing forms never return null: running out of memory there
// ends the process after the report.

// Bit 0: a failure is allowed and returns null silently.
enum AllocateOptions
{
    kAllocateOptionNone = 0,
    kAllowAllocationFailure = 1
};

void* MallocInternal(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
// Alignment 16, options 0.
void* MallocWithLabel(size_t size, MemoryLabel label, const char* file, int line);
void* ReallocInternal(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                      int line);
// The label is a hint: a block freed under the wrong label still reaches its owner.
void FreeWithLabel(void* pointer, MemoryLabel label);
void FreeInternal(void* pointer, MemoryLabel label, const char* file, int line);
