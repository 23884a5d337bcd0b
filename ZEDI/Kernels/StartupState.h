#pragma once

#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI
{

// The library-wide mutex held while the public initialisation reads or
// changes the initialised state. Created during static initialisation (null
// when creation failed) and destroyed at process exit.
KitMutexHandle* KitInitMutex();

} // namespace ZEDI
