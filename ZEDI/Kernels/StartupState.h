#pragma once

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Platform/KitPlatform.h"

class KitRefCounted;

namespace ZEDI::Kit
{

// The library-wide mutex held while the public initialisation reads or
// changes the initialised state. Created during static initialisation (null
// when creation failed) and destroyed at process exit.
KitMutexHandle* KitInitMutex();

// The objects whose release the storage layer defers, and the platform
// layer's own objects. Both are empty from before main; their element blocks
// are given back at process exit, the platform list's first, then the
// release list's, and the init mutex last.
KitArray<KitRefCounted*>& KitPendingReleaseList();
KitArray<void*>& KitPlatformObjectList();

} // namespace ZEDI::Kit
