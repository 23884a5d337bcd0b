#include "Runtime/Allocator/DefaultAllocator.h"

#include "Runtime/Allocator/DefaultAllocatorImpl.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

template class ZorvoDefaultAllocator<LowLevelAllocator>;
